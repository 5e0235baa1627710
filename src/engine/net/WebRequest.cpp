/*
 * Fetches headers or a whole file with libcurl without blocking the caller. Start sets up one easy
 * handle inside its own multi handle, and each Poll advances the transfer a little. Meanwhile
 * libcurl calls back into the request object with header lines and body bytes. When the transfer
 * ends, Finish closes the file and settles the result, after which Poll does nothing more.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace quenwick::engine {

namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to cut from, so it becomes empty.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

void GlobalInit() {
  static std::once_flag once;
  // libcurl's global setup has to come before any handle is made; call_once keeps that true when
  // several threads start requests.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Head(const std::string& url) { return Start(url, true, {}); }

std::unique_ptr<WebRequest> WebRequest::Download(const std::string& url, const std::string& file) {
  return Start(url, false, file);
}

// Failures to start come back as a finished request with an error, not as null, so callers have
// one way to look at the outcome.
std::unique_ptr<WebRequest> WebRequest::Start(const std::string& url, bool head, const std::string& file) {
  GlobalInit();
  std::unique_ptr<WebRequest> request(new WebRequest());
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  // Stored before the check so that the destructor frees whichever handle was made.
  request->_easy = easy;
  request->_multi = multi;
  if (easy == nullptr || multi == nullptr) {
    request->_result = Result::ConnectionError;
    request->_error = "the network library could not start";
    return request;
  }
  if (!head) {
    // Mode "wb" empties a file left from an earlier attempt, so downloads start from the first
    // byte.
    request->_file = std::fopen(file.c_str(), "wb");
    if (request->_file == nullptr) {
      request->_result = Result::DataProcessingError;
      request->_error = "cannot write " + file;
      return request;
    }
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Only the transfer protocols the game fetches its bundle over: an address
  // from the settings must not reach files or other services of the machine.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
  // libcurl keeps a separate list for redirects, so the limit is given for them too.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "ftp,ftps,http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for timeouts, which would disturb a program with threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
  // A stalled transfer fails instead of hanging the loading screen forever.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Together with the limit above: less than 1 byte per second for 30 seconds ends the transfer.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
  // Without this, the page sent with a 404 would be saved as the file and count as success.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  // libcurl keeps this raw pointer; the request lives on the heap, so returning its unique_ptr
  // does not move it.
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
  if (head) {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // For FTP the library hands its made-up header lines to the body as
    // well; they are read from the header callback, so the body is dropped.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnIgnoredBody);
  } else {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  }
  // Only queues the transfer; data starts to flow with the first Poll.
  curl_multi_add_handle(multi, easy);
  return request;
}

WebRequest::~WebRequest() {
  // The easy handle leaves the multi handle before either is freed, the order libcurl asks for.
  if (_multi != nullptr && _easy != nullptr)
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(_easy));
  if (_easy != nullptr) curl_easy_cleanup(static_cast<CURL*>(_easy));
  if (_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(_multi));
  // Still open only when the request is dropped before Finish ran.
  if (_file != nullptr) std::fclose(_file);
}

void WebRequest::Poll() {
  if (IsDone()) return;
  auto* multi = static_cast<CURLM*>(_multi);
  int running = 0;
  // Does what can be done right now and returns, so it suits a call every frame.
  if (curl_multi_perform(multi, &running) != CURLM_OK) {
    _result = Result::ConnectionError;
    _error = "the transfer could not go on";
    return;
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) Finish(message->data.result);
  }
}

void WebRequest::Finish(int code) {
  if (_file != nullptr) {
    // Closing flushes the last buffered bytes, so a full disk may show only here. It also has to
    // happen before success is set, because the caller then checks and renames the file.
    if (std::fclose(_file) != 0) _writeFailed = true;
    _file = nullptr;
  }
  const auto result = static_cast<CURLcode>(code);
  if (result == CURLE_OK && !_writeFailed) {
    _result = Result::Success;
    if (_headers.find("content-length") == _headers.end()) {
      // FTP servers answer SIZE, which libcurl reports without a header line.
      curl_off_t length = -1;
      // A length of -1 means unknown, and then no header is added.
      if (curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
          length >= 0) {
        _headers["content-length"] = std::to_string(length);
      }
    }
    return;
  }
  // Tested first because a failed close can come with CURLE_OK from the transfer itself.
  if (_writeFailed || result == CURLE_WRITE_ERROR) {
    _result = Result::DataProcessingError;
    _error = "the download could not be written";
    return;
  }
  // These codes mean the server refused or the address uses a protocol that is not allowed; other
  // codes, such as a timeout, count as connection errors.
  const bool protocol = result == CURLE_HTTP_RETURNED_ERROR || result == CURLE_REMOTE_FILE_NOT_FOUND ||
                        result == CURLE_REMOTE_ACCESS_DENIED || result == CURLE_LOGIN_DENIED ||
                        result == CURLE_FTP_COULDNT_RETR_FILE || result == CURLE_UNSUPPORTED_PROTOCOL;
  _result = protocol ? Result::ProtocolError : Result::ConnectionError;
  // The buffer holds the more detailed text but can be empty, so the general text for the code
  // stands in.
  _error = _errorBuffer[0] != '\0' ? std::string(_errorBuffer) : std::string(curl_easy_strerror(result));
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const std::string line(data, size * count);
  // Status lines such as "HTTP/1.1 200 OK" have no colon and are skipped. Cutting at the first
  // colon keeps later ones in the value, as in an address with a port. A repeated name keeps its
  // last value.
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    request->_headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  return size * count;
}

std::size_t WebRequest::OnIgnoredBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const std::size_t bytes = size * count;
  if (request->_file == nullptr || std::fwrite(data, 1, bytes, request->_file) != bytes) {
    request->_writeFailed = true;
    // Returning fewer bytes than were given makes libcurl stop with CURLE_WRITE_ERROR.
    return 0;
  }
  request->_received += bytes;
  return bytes;
}

std::optional<std::string> WebRequest::ResponseHeader(const std::string& name) const {
  // Names are stored in lower case, so "Content-Length" and "content-length" find the same entry.
  const auto found = _headers.find(Lower(name));
  if (found == _headers.end()) return std::nullopt;
  return found->second;
}

const char* WebRequest::ResultName(Result result) {
  switch (result) {
    case Result::InProgress:
      return "InProgress";
    case Result::Success:
      return "Success";
    case Result::ConnectionError:
      return "ConnectionError";
    case Result::ProtocolError:
      return "ProtocolError";
    case Result::DataProcessingError:
      return "DataProcessingError";
  }
  return "ConnectionError";
}

}  // namespace quenwick::engine
