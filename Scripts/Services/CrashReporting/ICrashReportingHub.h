#pragma once

namespace Services::CrashReporting {

class ICrashReportingHub {
public:
    virtual ~ICrashReportingHub() = default;
    // Starts crash reporting; once per run.
    virtual void Initialize() = 0;
};

} // namespace Services::CrashReporting
