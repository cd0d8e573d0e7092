#pragma once
// The reader's address book: a vdir folder (one vCard 3.0 file per contact, named by its UID),
// $XDG_DATA_HOME/contacts/tagsprite unless a setting names another, as khard and CardDAV sync
// tools read it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reader/core/platform_interfaces.h"
#include "reader/platform/disk_file_store.h"

namespace reader {

// The six properties a contact may be given; absent ones are not written.
struct ContactFields {
  std::optional<std::u16string> name, phone, city, street, email, postalCode;
  // A company's card puts its name in ORG (and FN) and its address as a work address; a
  // person's puts the name in N and FN and the address as a home address.
  bool company = false;
  const char* phoneType = "CELL";  // the TEL property's type
};

// A fresh random UID (RFC 4122 version 4 form).
std::string NewContactUid();

// The contact's vCard 3.0 text: FN, N, TEL, EMAIL and ADR (street, city, postal code) from the
// fields, values escaped and long lines folded as the format asks.
std::string ContactVcard(const ContactFields& fields, std::string_view uid);

// Adds the contact as UID.vcf to the book (written under a temporary name and renamed, so a
// failure leaves nothing half-written). When the book cannot be opened or created, tells the
// user "Cannot start POOM session" / "COM Error" and returns false; false also when the file
// could not be written, or was only printed (a dry run's store).
bool AddPoomContact(const std::optional<std::filesystem::path>& book, const ContactFields& fields, Prompt& prompt,
                    FileStore& files = DiskFiles());

}  // namespace reader
