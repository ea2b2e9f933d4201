#pragma once

namespace zcos {

// A host client: handed through calls that create or describe objects; the fake host keeps one
// (COSGetPublicClient) and reads nothing of it.
class COSClient {
public:
    virtual ~COSClient();
};

} // namespace zcos
