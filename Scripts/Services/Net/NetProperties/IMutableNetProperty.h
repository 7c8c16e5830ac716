/*
 * Joins the awaitable query with the Set that feeds it, so one object serves callers and replies.
 */
#pragma once
#include "Scripts/Services/Net/NetMethods/IMutable.h"
#include "Scripts/Services/Net/NetProperties/INetProperty.h"

namespace Services::Net::NetProperties {

template <class T>
class IMutableNetProperty : public INetProperty<T>, public NetMethods::IMutable<T> {};

} // namespace Services::Net::NetProperties
