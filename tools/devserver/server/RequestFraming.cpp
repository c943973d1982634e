/*
 * Judges from a request's head alone whether its body may be read and how its end will be found.
 * framingOf gathers the fields in one pass over the lines and weighs them only afterwards, so a
 * conflict shows wherever in the head its fields stand. A plain length goes on to lengthFraming
 * for its number. A refusal travels as a status code in the result, and refusalAnswer turns such a
 * code into a complete reply.
 */
#include "server/RequestFraming.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace devserver {
namespace {

std::string lowered(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What the head says of the body, field by field.
struct BodyFields {
  // A view into the head, kept as text: it lives no longer than the head, and "10" and "010" count
  // as different lengths.
  std::optional<std::string_view> length;
  bool lengthsDiffer = false;
  std::string transferCoding;
  std::string contentCoding;
  bool expectsContinue = false;

  void take(const std::string& name, std::string_view value) {
    if (name == "content-length") {
      // Once set the flag stays, so 5, 6, 6 is still a conflict, while 5, 5 passes as one length.
      lengthsDiffer = lengthsDiffer || (length && *length != value);
      length = value;
    } else if (name == "transfer-encoding") {
      // Repeated fields join into one list: "gzip" and then "chunked" become "gzip,chunked", which
      // framingOf refuses because it is not "chunked" alone.
      if (!transferCoding.empty()) transferCoding += ',';
      transferCoding += lowered(value);
    } else if (name == "content-encoding") {
      contentCoding = lowered(value);
    } else if (name == "expect") {
      expectsContinue = lowered(value) == "100-continue";
    }
  }
};

BodyFields fieldsOf(std::string_view head) {
  BodyFields fields;
  // Starting at the first line end skips the request line. The loop stops after the empty line,
  // where nothing follows the line end.
  size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const size_t start = at + 2;
    at = head.find("\r\n", start);
    const std::string_view line = head.substr(start, at - start);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) fields.take(lowered(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
  }
  return fields;
}

BodyFraming lengthFraming(std::string_view text, size_t maxBodyBytes) {
  BodyFraming framing;
  size_t length = 0;
  // from_chars accepts neither blanks nor a sign here, so "+5" or "5, 5" stops short of the end
  // and is a bad request. A number too big for size_t is still read to its last digit, and so
  // counts as too large instead.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  // Empty text needs its own test, since there the end pointer already equals the end of the text.
  if (text.empty() || end != text.data() + text.size()) {
    framing.refusal = kBadRequest;
  } else if (error == std::errc::result_out_of_range || length > maxBodyBytes) {
    framing.refusal = kPayloadTooLarge;
  } else if (length > 0) {
    framing.kind = BodyFraming::Kind::Length;
    framing.length = length;
  }
  return framing;
}

}  // namespace

BodyFraming framingOf(std::string_view head, size_t maxBodyBytes) {
  const BodyFields fields = fieldsOf(head);
  BodyFraming framing;
  // A length beside a transfer coding would give the body two possible ends, so the pair is
  // refused before either is looked at.
  if (fields.lengthsDiffer || (fields.length && !fields.transferCoding.empty())) {
    framing.refusal = kBadRequest;
  } else if (!fields.contentCoding.empty() && fields.contentCoding != "identity") {
    framing.refusal = kUnsupportedCoding;
  } else if (!fields.transferCoding.empty()) {
    framing.kind = BodyFraming::Kind::Chunked;
    if (fields.transferCoding != "chunked") framing.refusal = kNotImplemented;
  } else if (fields.length) {
    framing = lengthFraming(*fields.length, maxBodyBytes);
  }
  // Set last, because lengthFraming's result replaces the whole framing.
  framing.expectsContinue = fields.expectsContinue;
  return framing;
}

std::string refusalAnswer(int status) {
  const char* reason = status == kPayloadTooLarge     ? "Payload Too Large"
                       : status == kUnsupportedCoding ? "Unsupported Media Type"
                       : status == kHeadTooLarge      ? "Request Header Fields Too Large"
                       : status == kNotImplemented    ? "Not Implemented"
                                                      : "Bad Request";
  // The longest reason, for 431, makes an answer of 86 characters; a longer one must still fit, or
  // snprintf cuts off the closing empty line.
  char answer[128];
  std::snprintf(answer, sizeof answer, "HTTP/1.1 %d %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status, reason);
  return answer;
}

}  // namespace devserver
