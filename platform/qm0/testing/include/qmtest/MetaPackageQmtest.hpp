#pragma once
// The metapackage of the test metamodel "qmtest": its meta objects in fixed members.
//   Item          name(1) size(2) flag(3) colour(4) owner(5, container of Folder.children)
//                 link(6, plain reference) partner(7, paired reference, its own opposite)
//   SpecialItem : Item    extra(8)
//   Folder        title(1) children(2, ordered containment of Item, opposite Item.owner)
//                 pinned(3, single containment of Item)
//   Colour        RED 0, GREEN 1 (public identifier "g"), BLUE 2
#include "qmtest/Fwd.hpp"

namespace qmtest {

class MetaPackageQmtest : public meta::AbstractMetaPackage {
public:
    // Created on first use, never destroyed.
    static MetaPackageQmtest* getInstance();

    meta::Package root;
    meta::Package package;
    meta::Enum colour;
    meta::EnumLiteral red, green, blue;
    meta::Class item;
    meta::Property item_name, item_size, item_flag, item_colour, item_owner, item_link, item_partner;
    meta::Class specialItem;
    meta::Property specialItem_extra;
    meta::Class folder;
    meta::Property folder_title, folder_children, folder_pinned;

private:
    MetaPackageQmtest();
};

} // namespace qmtest
