/*
 * Keeps one secret per application name in the desktop keyring through libsecret's blocking calls.
 * The three operations share one schema and attribute, so what store() writes is what lookup() and
 * clear() find. Errors are logged here and reach the caller only as a result value.
 */
#include "engine/SecretService.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/Log.h"

namespace engine::secretservice {
namespace {

constexpr const char* kAttribute = "application";
constexpr const char* kLabelPrefix = "Credential key of ";

const SecretSchema* schema() {
  // The entry with a null name ends the attribute list.
  static const SecretSchema kSchema = {
      "org.vivlune.CredentialKey",
      SECRET_SCHEMA_NONE,
      {{kAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &kSchema;
}

// The message only: it never holds the secret.
void logError(const char* what, GError* error) {
  log("secret service: %s: %s", what, error && error->message ? error->message : "unknown error");
  // Frees the error through a copy of the pointer, so the caller must not touch its own
  // afterwards.
  g_clear_error(&error);
}

}  // namespace

// The operations below do not call this themselves.
bool sessionBusAvailable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

Lookup lookup(const std::string& application) {
  GError* error = nullptr;
  // The closing nullptr ends the variadic list of attribute names and values.
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, kAttribute, application.c_str(), nullptr);
  if (error) {
    logError("lookup failed", error);
    return {};
  }
  // No error and no secret means that the service answered but holds nothing for this application.
  Lookup result{true, std::nullopt};
  if (secret) {
    result.secret = secret;
    secret_password_free(secret);
  }
  return result;
}

bool store(const std::string& application, const std::string& secret) {
  GError* error = nullptr;
  const std::string label = kLabelPrefix + application;
  const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                     secret.c_str(), nullptr, &error, kAttribute,
                                                     application.c_str(), nullptr);
  if (error) logError("store failed", error);
  return stored;
}

bool clear(const std::string& application) {
  GError* error = nullptr;
  const gboolean cleared = secret_password_clear_sync(schema(), nullptr, &error, kAttribute, application.c_str(), nullptr);
  if (error) logError("clear failed", error);
  // Also false, with nothing logged, when there was no secret to remove.
  return cleared;
}

}  // namespace engine::secretservice
