#pragma once

namespace Services::Net::NetMethods {

// Where the reply of a request/reply exchange is fed in.
template <class T>
class IMutable {
public:
    virtual ~IMutable() = default;
    virtual void Set(T value) = 0;
};

} // namespace Services::Net::NetMethods
