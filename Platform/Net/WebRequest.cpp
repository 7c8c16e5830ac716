/*
 * Runs HTTP requests on libcurl's multi interface without a thread of its own. SendWebRequest
 * starts a Transfer and waits on its Poll, which pumps one shared multi handle; curl's callbacks
 * collect headers and body, and Finish turns curl's result code into the request's result.
 * Transfers move only while something polls them. The Transfer is shared by the request, the
 * waiting coroutine and the cancellation callback, so its address, which curl holds, stays valid
 * until the last of them lets go.
 */
#include "Platform/Net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Net/NetOptions.h"
#include "Platform/Tasks/Awaitables.h"

namespace Platform::Net {

namespace {

// The one multi handle of the main thread.
class Multi {
public:
    static std::shared_ptr<Multi> Instance() {
        // Each Transfer also holds this pointer, so the multi handle outlives any transfer still
        // around when statics are destroyed.
        static std::shared_ptr<Multi> instance = std::make_shared<Multi>();
        return instance;
    }
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() { curl_multi_cleanup(handle); }

    void Add(CURL* easy) {
        curl_multi_add_handle(handle, easy);
        ++active;
    }
    void Remove(CURL* easy) {
        curl_multi_remove_handle(handle, easy);
        --active;
    }
    std::size_t Active() const noexcept { return active; }

    // Advances every transfer, at most once per frame of the current engine.
    template <class OnDone>
    void Pump(OnDone onDone) {
        if (Engine* engine = Engine::TryCurrent()) {
            // Every waiting request polls in each frame, but one pump serves them all, so later
            // calls in the same frame return here. Without an engine there is no frame to compare,
            // and each call pumps.
            if (engine == lastEngine && engine->FrameCount() == lastFrame) return;
            lastEngine = engine;
            lastFrame = engine->FrameCount();
        }
        // Only when a socket is ready or one of curl's timers (connect, stall, new transfer) is due: a
        // frame with every transfer waiting costs one poll.
        int ready = 0;
        long dueMs = -1;
        // curl reports 0 for a timer that is due now and -1 for no timer. Unless one is due, the
        // sockets are checked with a zero wait, which does not block the frame; the timer is read
        // again because it may have run out in between.
        curl_multi_timeout(handle, &dueMs);
        if (dueMs != 0) {
            curl_multi_wait(handle, nullptr, 0, 0, &ready);
            if (ready == 0) {
                curl_multi_timeout(handle, &dueMs);
                if (dueMs != 0) return;
            }
        }
        int running = 0;
        curl_multi_perform(handle, &running);
        int left = 0;
        // The handle and result code are passed by value because Finish removes the easy handle
        // from the multi, after which curl no longer guarantees that msg is valid.
        while (CURLMsg* msg = curl_multi_info_read(handle, &left))
            if (msg->msg == CURLMSG_DONE) onDone(msg->easy_handle, msg->data.result);
    }

private:
    CURLM* handle = nullptr;
    std::size_t active = 0;
    Engine* lastEngine = nullptr;
    std::int64_t lastFrame = -1;
};

// 2.5 gives 2500. A negative time becomes 0, for which curl uses its built-in connect time-out.
long Milliseconds(double seconds) { return static_cast<long>(std::llround(std::max(0.0, seconds) * 1000)); }

} // namespace

// State of one request, from its set-up to its result. The strings, header list and error buffer
// are used by curl through pointers, so they must stay in place while the easy handle lives. Once
// done is set, the result no longer changes.
struct WebRequest::Transfer {
    std::shared_ptr<Multi> multi = Multi::Instance();
    std::string url;
    std::string method = "GET";
    std::string requestBody;
    std::vector<std::string> headers; // "Name: value"
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;
    bool inMulti = false;
    bool started = false;
    bool done = false;
    bool overflow = false;
    bool carriesCredentials = false;
    std::size_t maxBytes = 0;
    std::string caFile; // the options in force when the request started
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string statusLine, reason, body, error;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The order matters: the easy handle leaves the multi before it is cleaned up, and the
        // header list, which curl does not copy, is freed after the handle that points to it.
        Release();
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
    void Release() {
        // The flag lets Finish, Abort and the destructor all call this while the active count
        // drops only once.
        if (inMulti) {
            multi->Remove(easy);
            inMulti = false;
        }
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // A body of exactly maxBytes is accepted. With a limit of 100 and 90 bytes stored, a block
        // of 10 fits and one of 11 ends the transfer. The overflow flag lets Finish tell this from
        // other write errors.
        if (t->body.size() + n > t->maxBytes) {
            t->overflow = true;
            return 0; // ends the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }
    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        // curl calls this for each header line of each response, redirects included, so the last
        // status line wins. In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12 and the phrase
        // starts at 13; "HTTP/2 200" has no phrase and leaves it empty.
        if (line.rfind("HTTP/", 0) == 0) {
            t->statusLine = line;
            // "HTTP/1.1 404 Not Found": the phrase follows the code.
            auto first = line.find(' ');
            auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
            t->reason = second == std::string::npos ? std::string() : line.substr(second + 1);
        }
        return n;
    }
    static CURLcode SslContext(CURL*, void* sslCtx, void* self) {
        // An unreadable CA file fails the connection instead of going on without it.
        return detail::AddExtraTrust(sslCtx, static_cast<Transfer*>(self)->caFile) ? CURLE_OK
                                                                                   : CURLE_SSL_CACERT_BADFILE;
    }

    void Start() {
        easy = curl_easy_init();
        if (!easy) return Finish(CURLE_OUT_OF_MEMORY);
        // Options are read once here, so later changes affect only requests started afterwards.
        const auto options = NetOptions::Current();
        maxBytes = options.httpMaxResponseBytes;
        caFile = options.extraCaFile;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        if (method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets the body hold null characters. curl does not copy the data,
            // so requestBody must not change after this.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody.data());
            // The body goes at once: no waiting for a "100 Continue" that simple servers never send.
            headerList = curl_slist_append(headerList, "Expect:");
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& header : headers)
            headerList = curl_slist_append(headerList, header.c_str());
        if (headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that starts on https or carries credentials may be redirected only to https;
        // others may go to either protocol.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, KeepsToHttps() ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 makes curl check that the certificate matches the host name.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::SslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        // Keeps curl from using signals for time-outs, which are unsuited to a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.httpConnectTimeoutSeconds));
        // No byte for the stall time-out ends the transfer.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // curl takes whole seconds and 0 would switch the check off, so 0.4 rounds to 0 and is
        // raised to 1.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, static_cast<long>(std::lround(options.httpStallTimeoutSeconds))));
        // Refuses a response whose declared length is too large before its body is read; Write
        // catches the ones that declare none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        // Lets Poll find the Transfer that belongs to a finished easy handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // This only queues the transfer; data moves at the next pump.
        multi->Add(easy);
        inMulti = true;
    }

    bool StartsOnHttps() const {
        constexpr std::string_view https = "https://";
        return url.size() >= https.size() && std::equal(https.begin(), https.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    }
    bool KeepsToHttps() const { return carriesCredentials || StartsOnHttps(); }

    // Records the outcome once; the first of Finish and Abort wins. A status of 400 or more is a
    // ProtocolError with the status line as its text, while lower codes count as Success. The size
    // check comes before the general failure branch because an overflow reaches here as an
    // ordinary curl write error.
    void Finish(CURLcode code) {
        if (done) return;
        done = true;
        Release();
        // The handle is null when curl_easy_init failed.
        if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        if (code == CURLE_OK) {
            if (responseCode >= 400) {
                result = WebRequestResult::ProtocolError;
                error = statusLine.empty() ? "HTTP/1.1 " + std::to_string(responseCode) : statusLine;
            } else {
                result = WebRequestResult::Success;
            }
        } else if (overflow || code == CURLE_FILESIZE_EXCEEDED) {
            result = WebRequestResult::DataProcessingError;
            error = "The response is larger than " + std::to_string(maxBytes) + " bytes.";
        } else {
            result = WebRequestResult::ConnectionError;
            // The buffer holds curl's detailed message; when it is empty, the general text for the
            // code is used.
            error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
            long redirects = 0;
            char* refused = nullptr;
            // With at least one redirect counted, the refused protocol is that of the redirect
            // target, so the message names it. With none, the request's own URL was refused and
            // curl's text stays.
            if (code == CURLE_UNSUPPORTED_PROTOCOL && KeepsToHttps() &&
                curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects) == CURLE_OK && redirects > 0 &&
                curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &refused) == CURLE_OK && refused)
                error = std::string("The redirect to ") + refused + " was not followed: " +
                        (StartsOnHttps() ? "a request made over https is never sent on in the clear"
                                         : "a request carrying credentials follows only redirects to https");
        }
    }

    void Abort() {
        // A finished request keeps its result, so aborting late is harmless.
        if (done) return;
        done = true;
        Release();
        result = WebRequestResult::ConnectionError;
        error = "Request aborted";
    }

    // A transfer in flight keeps the loop on the frame rate: curl moves it only when pumped.
    bool Poll() {
        if (!done) Engine::Current().StayAwake();
        if (!done)
            multi->Pump([](CURL* easy, CURLcode code) {
                // The pump may finish any request's transfer, not just this one, so the owner is
                // looked up from the handle. This request may be among them, hence the fresh read
                // of done below.
                Transfer* t = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                if (t) t->Finish(code);
            });
        return done;
    }
};

WebRequest::WebRequest(std::string url) : transfer(std::make_shared<Transfer>()) { transfer->url = std::move(url); }

WebRequest WebRequest::Post(std::string url, const WebForm& form) {
    WebRequest request(std::move(url));
    request.transfer->method = "POST";
    // The form is encoded now; fields added to it later are not sent.
    request.transfer->requestBody = form.Data();
    request.SetRequestHeader("Content-Type", WebForm::ContentType);
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A moved-from request has no transfer.
    if (!transfer) throw System::ObjectDisposedException("WebRequest");
    if (transfer->started) throw System::InvalidOperationException("The request has already been sent.");
    // RFC 9110 token characters only.
    auto tokenChar = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    };
    if (name.empty() || !std::all_of(name.begin(), name.end(), tokenChar))
        throw System::ArgumentException("Invalid header name: " + name);
    // The length of 3 makes the null character part of the search set.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        throw System::ArgumentException("A header value cannot hold a line break.");
    // A header set twice keeps the last value.
    std::string prefix = name + ":";
    std::erase_if(transfer->headers, [&](const std::string& h) {
        return h.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), h.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
    // curl sends "Name;" for a header whose value is empty, "Name:" would remove it.
    transfer->headers.push_back(value.empty() ? name + ";" : name + ": " + value);
}

void WebRequest::SetCredentialHeader(const std::string& name, const std::string& value) {
    SetRequestHeader(name, value);
    // Set only after the header was accepted. From then on Start limits redirects to https.
    transfer->carriesCredentials = true;
}

const std::string& WebRequest::Method() const noexcept { return transfer->method; }
WebRequest::~WebRequest() {
    // A waiting SendWebRequest holds its own reference, so dropping the pointer alone would leave
    // the transfer running.
    if (transfer) transfer->Abort();
}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The request being replaced is ended first, for the same reason as in the destructor.
        if (transfer) transfer->Abort();
        transfer = std::move(other.transfer);
    }
    return *this;
}

// Completes once the transfer is done, whether it succeeded or not; HTTP and connection failures
// are not thrown but read from Result and Error. The local copy of the pointer lets the WebRequest
// be moved or destroyed during the wait.
Tasks::Task<void> WebRequest::SendWebRequest(Tasks::CancellationToken token) {
    auto t = transfer;
    if (!t) throw System::ObjectDisposedException("WebRequest");
    if (t->started) throw System::InvalidOperationException("The request has already been sent.");
    // Set before the token is checked, so a request sent with a cancelled token is used up and
    // cannot be sent again.
    t->started = true;
    token.ThrowIfCancellationRequested();
    t->Start();
    auto stop = token.Register([t] { t->Abort(); });
    auto finished = [t] { return t->Poll(); };
    co_await Tasks::WaitUntil(finished, token);
}

void WebRequest::Abort() {
    if (transfer) transfer->Abort();
}
const std::string& WebRequest::Url() const noexcept { return transfer->url; }
bool WebRequest::IsDone() const noexcept { return transfer->done; }
// InProgress until the transfer finishes or is aborted, also before it is sent.
WebRequestResult WebRequest::Result() const noexcept { return transfer->result; }
long WebRequest::ResponseCode() const noexcept { return transfer->responseCode; }
const std::string& WebRequest::ReasonPhrase() const noexcept { return transfer->reason; }
// After a failure this may hold the part of the body received so far.
const std::string& WebRequest::Text() const noexcept { return transfer->body; }
const std::string& WebRequest::Error() const noexcept { return transfer->error; }

// Counts transfers added to the multi handle and not yet finished or aborted.
std::size_t WebRequest::ActiveTransfers() noexcept { return Multi::Instance()->Active(); }

} // namespace Platform::Net
