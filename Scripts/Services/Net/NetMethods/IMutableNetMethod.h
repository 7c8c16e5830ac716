/*
 * Joins the awaiting side and the reply side, so one object serves both.
 */
#pragma once
#include "Scripts/Services/Net/NetMethods/IMutable.h"
#include "Scripts/Services/Net/NetMethods/INetMethod.h"

namespace Services::Net::NetMethods {

template <class T, class TData>
class IMutableNetMethod : public INetMethod<T, TData>, public IMutable<T> {};

} // namespace Services::Net::NetMethods
