/*
 * Carries calls over HTTP with libcurl and reports a transfer that fails as a reply with status 0
 * and a reason. httpLink() checks the address, then shares one CurlLink between two functions: one
 * sends a call and blocks until it ends, the other gives it up from another thread. send() sets
 * the easy handle up afresh and perform() drives it through the multi handle. Sends share both
 * handles, so they must come one at a time; only abort() may run beside them.
 */
#include "platform/backend/http_exchange.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <curl/curl.h>

#include "platform/core/inspector.h"
#include "sr_wire/wire.h"

namespace sr {

namespace {

// The static is initialised once even if threads race here. serverAddressProblem() calls this, and
// httpLink() calls that first, so libcurl is set up before a CurlLink makes its handles.
void initCurlOnce() {
    static const CURLcode ready = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)ready;
}

long milliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

// Understands the header's form in seconds only. "120" gives 120 and "7200" is cut to 3600; a
// missing header, a date, a negative number or trailing text gives 0.
double retryAfter(CURL* easy) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, sr_wire::header::kRetryAfter, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return 0.0;
    const char* text = header->value;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(seconds) || seconds < 0) return 0.0;
    return std::min(seconds, 3600.0);
}

struct ReplyBody {
    std::string text;
    bool tooLarge = false;
};

// libcurl calls this once per piece received. The size is checked before appending, so the text
// never outgrows the limit, and tooLarge lets send() name the real cause instead of a plain write
// error.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* into) {
    auto& body = *static_cast<ReplyBody*>(into);
    const std::size_t bytes = size * count;
    if (body.text.size() + bytes > kLargestReplyBytes) {
        body.tooLarge = true;
        return 0; // ends the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

// libcurl does not copy the list, so this object has to outlive the transfer.
struct Headers {
    curl_slist* list = nullptr;
    ~Headers() { curl_slist_free_all(list); }
    void add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

// One connection kept alive on one easy handle, driven through a multi handle
// so that a wake-up from another thread ends any wait at once.
class CurlLink {
public:
    CurlLink(std::string base, HttpDeadlines deadlines)
        : base_(std::move(base)), deadlines_(deadlines), multi_(curl_multi_init()), easy_(curl_easy_init()) {
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
    }
    ~CurlLink() {
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }
    CurlLink(const CurlLink&) = delete;
    CurlLink& operator=(const CurlLink&) = delete;

    // The flag is set before the wake-up, so the woken loop in perform() sees it. It is not
    // cleared again: later sends on this link fail at once.
    void abort() {
        aborted_ = true;
        curl_multi_wakeup(multi_);
    }

    HttpReply send(const HttpCall& call) {
        if (!multi_ || !easy_) return failed("the HTTP client could not start");
        if (aborted_) return failed("the game stopped waiting for the server");
        ReplyBody body;
        Headers headers;
        headers.add("Expect:"); // no 100-continue round trip for a small body
        if (!call.body.empty()) headers.add("Content-Type: application/json");
        if (!call.bearer.empty())
            headers.add(std::string(sr_wire::header::kAuthorization) + ": " + sr_wire::header::kBearerPrefix + call.bearer);
        const std::string url = base_ + call.path;

        // Resetting also clears the previous call's options; otherwise a PUT's custom method would
        // carry over to the next GET. Every option therefore has to be set again for each call.
        curl_easy_reset(easy_); // keeps the live connection
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, which do not mix with a transfer on a
        // worker thread.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROXY, ""); // never through an http_proxy of the environment: loopback stays loopback
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(deadlines_.connectSeconds));
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, milliseconds(deadlines_.requestSeconds));
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers.list);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body);
        if (call.method == "GET") {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        } else {
            // libcurl keeps a pointer to the body instead of a copy; the call outlives perform(),
            // so it stays valid. Other methods such as PUT are sent as a POST with the method's
            // name replaced.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, call.body.c_str());
            if (call.method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, call.method.c_str());
        }

        const CURLcode result = perform();
        // Any HTTP answer counts as a success here, a 404 or 500 included; the caller sorts by
        // status.
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            return HttpReply{static_cast<int>(status), std::move(body.text), {}, retryAfter(easy_)};
        }
        if (body.tooLarge) return failed("the reply is larger than " + std::to_string(kLargestReplyBytes >> 20) + " MiB");
        if (result == CURLE_OPERATION_TIMEDOUT) return failed(timedOut());
        if (aborted_) return failed("the game stopped waiting for the server");
        return failed(curl_easy_strerror(result));
    }

private:
    static HttpReply failed(std::string why) { return HttpReply{0, {}, std::move(why), 0.0}; }

    // Drives the one transfer until it ends, its deadline passes or abort() is called.
    CURLcode perform() {
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return CURLE_FAILED_INIT;
        // Stands when abort() ends the loop before the transfer has a result of its own.
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;
        for (bool done = false; !done && !aborted_;) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                result = message->data.result;
                done = true;
            }
            // Sleeps until there is socket activity, a libcurl timer or a wake-up from abort(), at
            // most a second at a time.
            if (!done) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Done on every way out of the loop, since adding a handle that is still attached would
        // make the next call fail.
        curl_multi_remove_handle(multi_, easy_);
        return result;
    }

    // A connect time still at 0 picks the message with the connect deadline; otherwise the one for
    // the whole request is given.
    std::string timedOut() const {
        curl_off_t connectedAfter = 0;
        curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        if (connectedAfter == 0) return "could not connect within " + formatNumber(deadlines_.connectSeconds) + " s";
        return "timed out after " + formatNumber(deadlines_.requestSeconds) + " s";
    }

    std::string base_;
    HttpDeadlines deadlines_;
    CURLM* multi_;
    CURL* easy_;
    std::atomic<bool> aborted_{false};
};

} // namespace

std::optional<std::string> serverAddressProblem(const std::string& base) {
    initCurlOnce();
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url) return "the address cannot be read";
    if (const CURLUcode bad = curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0); bad != CURLUE_OK)
        return std::string(curl_url_strerror(bad));
    // Copies the part so libcurl's own string can be freed here. A part the address lacks gives
    // nullopt, which equals no text, so an address without a port passes the port check below.
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(url.get(), which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string value = text;
        curl_free(text);
        return value;
    };
    const auto scheme = part(CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return "the address must start with http:// or https://";
    if (const auto host = part(CURLUPART_HOST); !host || host->empty()) return "the address has no host";
    if (part(CURLUPART_PORT) == "0") return "port 0 names no server";
    // Call paths are appended to the base, so after a "?" or "#" they would land in the query or
    // fragment.
    if (part(CURLUPART_QUERY) || part(CURLUPART_FRAGMENT)) return "the address cannot carry a query or a fragment";
    return std::nullopt;
}

HttpLink httpLink(const std::string& base, HttpDeadlines deadlines) {
    if (auto problem = serverAddressProblem(base)) {
        const auto why = "invalid server address " + base + " (" + *problem + ")";
        // The link is still usable: each call gets the reason as its failure, with nothing sent.
        return {[why](const HttpCall&) { return HttpReply{0, {}, why, 0.0}; }};
    }
    // Both functions hold the link, so it lives until the last of them is gone.
    auto link = std::make_shared<CurlLink>(base, deadlines);
    return {[link](const HttpCall& call) { return link->send(call); }, [link] { link->abort(); }};
}

} // namespace sr
