#pragma once

// A class record: what a native library hands the host for each of its classes. The host owns it
// once added to a package, and asks it for the class description when it first needs the class.

namespace zcos {

class COSClassDescription;
class COSClient;

class COSClassInfo {
public:
    virtual ~COSClassInfo();

    virtual char const* getShortName() const = 0;
    // The full host class name, e.g. "corvane.internal.analysis.NodeInstance".
    virtual char const* getClassName() const = 0;
    virtual char const* getFullName() const;
    // The host calls the two-argument form; it forwards to the one-argument form.
    virtual void describeClass(COSClassDescription& description);
    virtual void describeClass(COSClassDescription& description, COSClient* client);
    // The host drops its hold on a native object announced under this class.
    virtual void releaseObject(void* native);
    // Handle classes have objects with identity; value classes (enumerations) have values.
    virtual bool isHandle() const;
    virtual bool isAbstract() const;
};

} // namespace zcos
