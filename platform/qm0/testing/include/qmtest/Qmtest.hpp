#pragma once
// The whole test metamodel.
#include "qmtest/Colour.hpp"
#include "qmtest/Folder.hpp"
#include "qmtest/Item.hpp"
#include "qmtest/ItemList.hpp"
#include "qmtest/MetaPackageQmtest.hpp"
#include "qmtest/SpecialItem.hpp"
#include "qmtest/Values.hpp"
