/*
 * Registers a player with the local server and fetches its token, in two posts that depend on each
 * other: the user id and device secret from the first are sent in the second. These values arrive
 * in envelopes, each with a key field beside it, and are opened with the server's public key. A
 * failure at any step gives nullopt.
 */
#include "support/ServerPlayer.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "net/Envelope.h"
#include "server/DevServer.h"
#include "support/TempDir.h"

namespace {

std::optional<nlohmann::json> postJson(httplib::Client& client, const std::string& path, const nlohmann::json& body) {
  const auto answer = client.Post(path, body.dump(), "application/json");
  if (!answer || answer->status != 200) return std::nullopt;
  // Parsing without exceptions turns a malformed body into a discarded value, which is not an
  // object and so is refused by the next check.
  auto json = nlohmann::json::parse(answer->body, nullptr, false);
  if (!json.is_object() || json.value("status", "") != "OK") return std::nullopt;
  return json;
}

}  // namespace

std::string partyPostWithNote(size_t noteBytes) {
  nlohmann::json body;
  for (const char* key : {"lcharaid", "lcharalv", "lcharaskilllv", "lcharalife", "lcharavocal", "lcharaperform",
                          "lcharavisual", "lcharastatus", "pcharaid", "pcharastatus"}) {
    body[key] = "1";
  }
  // The letter n needs no escaping in JSON, so the note adds exactly noteBytes characters to the
  // dumped body.
  body["note"] = std::string(noteBytes, 'n');
  return body.dump();
}

std::string ServerPlayer::authorization(const std::string& consumerKey) const {
  return "oauth_consumer_key=\"" + consumerKey + "\",oauth_token=\"" + token + "\"";
}

std::optional<ServerPlayer> registerServerPlayer(const devserver::DevServer& server, const std::string& consumerKey,
                                                 const std::string& name) {
  const TempDir keyDir;
  const std::string keyPath = keyDir.path() + "server-public-key.pem";
  // The temporary stream closes at the end of this statement, so the key is written out before
  // openEnvelope reads the file. keyDir removes it on return.
  std::ofstream(keyPath) << server.publicKeyPem();
  httplib::Client client("127.0.0.1", server.port());
  const auto registered =
      postJson(client, "/api/v1/user/reg/", {{"key", consumerKey}, {"username", name}, {"userrank", "1"}});
  if (!registered) return std::nullopt;
  const auto userId = net::openEnvelope(keyPath, registered->value("uid", ""), registered->value("key", ""));
  const auto secret = net::openEnvelope(keyPath, registered->value("devicesecret", ""), registered->value("devicesecret_key", ""));
  if (!userId || !secret) return std::nullopt;
  const auto tokens =
      postJson(client, "/api/v1/token/get/", {{"key", consumerKey}, {"userid", *userId}, {"devicesecret", *secret}});
  if (!tokens) return std::nullopt;
  const auto token = net::openEnvelope(keyPath, tokens->value("token", ""), tokens->value("token_key", ""));
  if (!token) return std::nullopt;
  return ServerPlayer{*userId, *token, *secret};
}
