#pragma once

// Class records of the class factory: the two names, and the handle or value kind.

#include "zcos/COSClassInfo.hpp"

#include <string>

namespace zcos::factory {

class ZcosFactoryClassInfo : public COSClassInfo {
public:
    ZcosFactoryClassInfo(char const* shortName, char const* className);
    char const* getShortName() const override { return shortName_.c_str(); }
    char const* getClassName() const override { return className_.c_str(); }
    char const* getFullName() const override { return getClassName(); }

private:
    std::string shortName_;
    std::string className_;
};

template <class X, bool Flag>
class HandleClassInfo : public ZcosFactoryClassInfo {
public:
    using ZcosFactoryClassInfo::ZcosFactoryClassInfo;
    bool isHandle() const override { return true; }
};

template <class T, class Underlying>
class NonHandleClassInfo : public ZcosFactoryClassInfo {
public:
    using ZcosFactoryClassInfo::ZcosFactoryClassInfo;
    bool isHandle() const override { return false; }
};

} // namespace zcos::factory
