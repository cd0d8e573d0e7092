// The vdir address book: a contact becomes one vCard 3.0 file named by its UID, which Python's
// vobject and khard read back with every field; a book that cannot be opened is reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reader/platform/contacts_book.h"
#include "reader_doubles.h"
#include "support/run_program.h"

namespace reader {
namespace {

// A contact is written into a new folder under the test's temporary directory and then judged by
// other programs reading it, so mistakes in escaping or encoding show up as wrong fields. The
// script takes the file's path as its argument and prints two lines of values joined by "|", which
// the test compares whole. Python with vobject, and khard, must therefore be installed where the
// tests run. The later tests check the card text directly and the error box shown when there is no
// usable folder.
constexpr const char* kReadBack = R"(
import sys, vobject
card = vobject.readOne(open(sys.argv[1], encoding='utf-8').read())
adr = card.adr.value
print(card.version.value, card.uid.value, card.fn.value, card.n.value.family, sep='|')
print(card.tel.value, card.email.value, adr.street, adr.city, adr.code, sep='|')
)";

// The folder is removed and not created again, so a caller gets a path where nothing exists.
// Removing a missing folder is no error.
std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  return folder;
}

// The street holds ";" and ",", which vCard uses as separators. It comes back whole only if both
// are escaped when the card is written.
ContactFields AddressCard() {
  ContactFields fields;
  fields.name = u"王小明";
  fields.phone = u"0912345678";
  fields.city = u"台北市中正區";
  fields.street = u"重慶南路一段122號; 3樓, 後棟";
  fields.email = u"ming@example.org";
  fields.postalCode = u"100";
  return fields;
}

TEST(ContactsBookTest, AContactIsOneVcardFileThatParsersReadBack) {
  const std::filesystem::path book = FreshFolder("contacts-book") / "tagsprite";
  test::ScriptedPrompt prompt;
  ASSERT_TRUE(AddPoomContact(book, AddressCard(), prompt));
  EXPECT_TRUE(prompt.boxes.empty());
  // The empty braces are the end iterator. Listing throws if the folder is missing, so this also
  // shows that the call created the book and its parent. A size of one means no working file was
  // left beside the card.
  std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(book), {});
  ASSERT_EQ(files.size(), 1u);
  const std::string uid = files[0].stem().string();
  EXPECT_EQ(files[0].extension(), ".vcf");
  // 36 characters is the length of a UUID written with its hyphens; the form itself is not
  // checked.
  EXPECT_EQ(uid.size(), 36u);

  const test_support::ProgramResult parsed =
      test_support::RunProgram({"/usr/bin/python3", "-c", kReadBack, files[0].string()});
  ASSERT_EQ(parsed.exitStatus, 0) << parsed.err;
  // The single name is expected twice, as the formatted name and as the family name.
  EXPECT_EQ(
      parsed.out,
      "3.0|" + uid + "|王小明|王小明\n0912345678|ming@example.org|重慶南路一段122號; 3樓, 後棟|台北市中正區|100\n");

  // The configuration lies beside the book, not in it, so the book still holds nothing but the
  // card.
  const std::filesystem::path config = book.parent_path() / "khard.conf";
  std::ofstream(config) << "[addressbooks]\n[[tagsprite]]\npath = " << book.string()
                        << "\n\n[general]\ndefault_action = list\n";
  const test_support::ProgramResult listed =
      test_support::RunProgram({"khard", "-c", config.string(), "list", "--parsable"});
  ASSERT_EQ(listed.exitStatus, 0) << listed.err;
  EXPECT_EQ(listed.out, uid + "\t王小明\ttagsprite\n");
}

TEST(ContactsBookTest, ANamePhoneCardAndLongValues) {
  ContactFields fields;
  fields.name = u"Doe";
  fields.phone = u"0912";
  const std::string card = ContactVcard(fields, "uid-1");
  EXPECT_EQ(card,
            "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:uid-1\r\nFN:Doe\r\nN:Doe;;;;\r\nTEL;TYPE=CELL:0912\r\nEND:VCARD\r\n");
  fields.name = std::u16string(40, u'名');  // 120 octets: folded, never inside a character
  const std::string folded = ContactVcard(fields, "uid-2");
  const std::size_t fold = folded.find("\r\n ");
  ASSERT_NE(fold, std::string::npos);
  // "FN:" takes three octets and so does each 名 in UTF-8, so a fold between characters lies at a
  // multiple of three. At 75 it would follow 24 whole characters; at 74 it would cut the 24th.
  EXPECT_EQ((fold - folded.find("FN:")) % 3, 0u);
}

TEST(ContactsBookTest, ABookThatCannotBeOpenedIsReported) {
  const std::filesystem::path folder = FreshFolder("contacts-blocked");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "book") << "a file, not a folder";
  // Both a path taken by a plain file and no path at all must fail with the same single box.
  for (const std::optional<std::filesystem::path>& book :
       {std::optional(folder / "book"), std::optional<std::filesystem::path>()}) {
    test::ScriptedPrompt prompt;
    EXPECT_FALSE(AddPoomContact(book, AddressCard(), prompt));
    ASSERT_EQ(prompt.boxes.size(), 1u);
    EXPECT_EQ(prompt.boxes[0].text, u"Cannot start POOM session");
    EXPECT_EQ(prompt.boxes[0].caption, u"COM Error");
  }
}

}  // namespace
}  // namespace reader
