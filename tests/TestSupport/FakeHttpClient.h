/*
 * Looks up each requested url in `answers` and returns a completed task when there is an entry.
 * Otherwise the request goes to `pending`, where Answer completes it by url. Set affects later
 * requests only and does not complete one that is already pending.
 */
#pragma once
// An HTTP client that answers from a table of urls, or keeps a request pending until the test answers it.
// Records every url asked for.
#include <map>
#include <string>
#include <vector>

#include "Scripts/Services/Net/HttpClients/IHttpClient.h"

namespace TestSupport {

class FakeHttpClient final : public Services::Net::IHttpClient {
public:
    using Result = Utils::Result<std::string>;

    std::map<std::string, Result> answers;
    std::vector<std::string> urls;

    void Set(const std::string& url, Result result) { answers.insert_or_assign(url, std::move(result)); }
    static Result Body(std::string body) { return Result::MakeSuccess(std::move(body)); }
    // Builds the error with a fixed prefix, so Failure("x") carries the text "net error is : x".
    static Result Failure(const std::string& text) {
        return Result::MakeError(std::make_exception_ptr(System::Exception("net error is : " + text)));
    }

    Platform::Tasks::Task<Result> Get(std::string url, Platform::Tasks::CancellationToken) override {
        urls.push_back(url);
        auto it = answers.find(url);
        // The entry stays in the table, so repeated requests for the url get the same result.
        if (it != answers.end()) return Platform::Tasks::Task<Result>::FromResult(it->second);
        pending.emplace_back(url, Platform::Tasks::TaskCompletionSource<Result>());
        return pending.back().second.GetTask();
    }
    // Answers every pending request of `url`.
    void Answer(const std::string& url, const Result& result) {
        for (auto it = pending.begin(); it != pending.end();)
            if (it->first == url) {
                auto source = it->second;
                it = pending.erase(it);
                source.TrySetResult(result);
            } else {
                ++it;
            }
    }
    ~FakeHttpClient() override {
        // Requests still open are cancelled, so that code awaiting them ends rather than hanging.
        for (auto& p : pending) p.second.TrySetCanceled();
    }

private:
    std::vector<std::pair<std::string, Platform::Tasks::TaskCompletionSource<Result>>> pending;
};

} // namespace TestSupport
