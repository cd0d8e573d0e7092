/*
 * Sends a text message through ModemManager with synchronous D-Bus calls. Send connects to the
 * bus, lists the managed objects, picks a modem with the messaging interface, creates the message
 * on it and then sends that message by its object path. Each step needs the reply of the one
 * before, and each failure returns its own stage's code, with a failed connection and a failed
 * listing sharing one.
 */
#include "reader/platform/sms_sender.h"

#include <gio/gio.h>

#include <memory>

#include "platform/text_codec.h"

namespace reader {
namespace {

constexpr const char* kService = "org.freedesktop.ModemManager1";
constexpr const char* kManagerPath = "/org/freedesktop/ModemManager1";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kMessaging = "org.freedesktop.ModemManager1.Modem.Messaging";
constexpr const char* kSms = "org.freedesktop.ModemManager1.Sms";
constexpr int kCallTimeoutMs = 10000;
constexpr int kSendTimeoutMs = 60000;  // the network may take its time to accept a message

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantUnref {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using Connection = std::unique_ptr<GDBusConnection, ObjectUnref>;
using Variant = std::unique_ptr<GVariant, VariantUnref>;

Connection Connect(const std::string& address) {
  if (address.empty()) return Connection(g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr));
  // An address names a bare connection, so these flags make it authenticate as a client and
  // register with the message bus, which g_bus_get_sync does by itself.
  const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  return Connection(g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr));
}

// One method call on ModemManager; null when it failed. `parameters` is consumed.
Variant Call(GDBusConnection* bus, const char* path, const char* interface, const char* method, GVariant* parameters,
             const char* replyType, int timeoutMs) {
  // NO_AUTO_START makes the call fail when the service is not running instead of starting it. A
  // reply of another type than replyType also comes back as null.
  return Variant(g_dbus_connection_call_sync(bus, kService, path, interface, method, parameters,
                                             G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs,
                                             nullptr, nullptr));
}

// The first managed object that offers the messaging interface; empty when there is none.
std::string FindMessagingModem(GVariant* managedObjects) {
  GVariantIter* objects = nullptr;
  g_variant_get(managedObjects, "(a{oa{sa{sv}}})", &objects);
  std::string modem;
  const gchar* path = nullptr;
  GVariant* interfaces = nullptr;
  // The emptiness test comes first, so after a match the loop is not advanced again and interfaces
  // still holds the reference released below.
  while (modem.empty() && g_variant_iter_loop(objects, "{&o@a{sa{sv}}}", &path, &interfaces)) {
    // Only the presence of the interface matters; the looked-up value is released at once, and the
    // borrowed path is copied into modem.
    if (Variant(g_variant_lookup_value(interfaces, kMessaging, nullptr))) modem = path;
  }
  if (!modem.empty()) {
    // g_variant_iter_loop frees its values only when it runs to the end.
    g_variant_unref(interfaces);
  }
  g_variant_iter_free(objects);
  return modem;
}

}  // namespace

int ModemManagerSms::Send(const SmsAddress& destination, std::u16string_view message) {
  const Connection bus = Connect(busAddress_);
  if (!bus) return kSmsNoService;
  const Variant objects =
      Call(bus.get(), kManagerPath, kObjectManager, "GetManagedObjects", nullptr, "(a{oa{sa{sv}}})", kCallTimeoutMs);
  if (!objects) return kSmsNoService;
  const std::string modem = FindMessagingModem(objects.get());
  if (modem.empty()) return kSmsNoModem;

  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&properties, "{sv}", "number", g_variant_new_string(ModemNumber(destination).c_str()));
  g_variant_builder_add(&properties, "{sv}", "text", g_variant_new_string(platform::Utf16ToUtf8(message).c_str()));
  // Packing the builder into the tuple ends it, and the call consumes the tuple, so neither needs
  // freeing here.
  const Variant created = Call(bus.get(), modem.c_str(), kMessaging, "Create", g_variant_new("(a{sv})", &properties),
                               "(o)", kCallTimeoutMs);
  if (!created) return kSmsNotCreated;
  const gchar* sms = nullptr;
  // The path is borrowed from the reply, so created must stay alive until the Send call is over.
  g_variant_get(created.get(), "(&o)", &sms);
  // Has the longer limit, so a full send may block the caller for over a minute.
  const Variant sent = Call(bus.get(), sms, kSms, "Send", nullptr, "()", kSendTimeoutMs);
  return sent ? kSmsDelivered : kSmsNotSent;
}

}  // namespace reader
