#pragma once
// The app layer reaches the one null guard under its own namespace.
#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace DataBehaviourFramework {
using DataDrivenDevelopment::Framework::Data::DataExtensions;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
} // namespace DataBehaviourFramework
