/*
 * Gives RegistryDocument texts with odd line ends, byte-order marks and cut-off hex values, and
 * checks that what it writes parses back to an equal document. Reread is the round trip the first
 * two tests rest on, and both run it over the whole of kAwkwardFiles. The line tests then pin down
 * the exact text written, and one of them takes entries 0 and 1 of that table by index, so new
 * cases belong at its end.
 */
#include "platform/registry_document.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/paths.h"

namespace corvane::platform {
namespace {

const std::string kApplicationKey = "HKEY_CURRENT_USER\\" + std::string(kApplicationKeyPath);
const std::string kOtherKey = "HKEY_CURRENT_USER\\SOFTWARE\\Other";
// Stands in none of kAwkwardFiles, so setting a value in it makes the document add a section.
const std::string kNewKey = "HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\New";
const std::string kHeader = "Windows Registry Editor Version 5.00";
const std::string kApplicationSection = "[" + kApplicationKey + "]";
const std::string kOtherSection = "[" + kOtherKey + "]";

RegistryValue Text(std::string_view text) { return std::string(text); }

RegistryDocument Reread(const RegistryDocument& document) { return RegistryDocument::Parse(document.Serialize()); }

// The label names the case in a failure message; the text goes to Parse byte for byte.
struct FileCase {
  const char* label;
  std::string text;
};

// Files whose lines a parser and a writer could take apart differently.
const FileCase kAwkwardFiles[] = {
    {"LF file, a header ending in CR CR LF",
     kHeader + "\n\n" + kApplicationSection + "\n\"Zoom\"=\"1\"\n\n" + kOtherSection + "\r\r\n\"Zoom\"=\"2\"\n"},
    {"CRLF file, a value ending in CR CR LF",
     kHeader + "\r\n\r\n" + kApplicationSection + "\r\n\"Zoom\"=\"1\"\r\r\n" + kOtherSection + "\r\n"},
    {"CRs before the end of a continued hex line",
     kHeader + "\n" + kApplicationSection + "\n\"Blob\"=hex:01,\\\r\r\n" + kOtherSection + "\n"},
    {"a byte-order mark before a byte-order mark",
     "\xEF\xBB\xBF\xEF\xBB\xBF" + kApplicationSection + "\n\"Zoom\"=\"1\"\n"},
    {"a lone CR at the end of the file", kApplicationSection + "\n\"Zoom\"=\"1\"\r"},
    {"a hex value continued past the end of the file", kApplicationSection + "\n\"Blob\"=hex:01,\\"},
    {"only CRs", "\r\r\r"},
};

TEST(RegistryDocumentRoundTrip, AWrittenDocumentParsesAsTheSameDocument) {
  for (const FileCase& file : kAwkwardFiles) {
    SCOPED_TRACE(file.label);
    const RegistryDocument parsed = RegistryDocument::Parse(file.text);
    // Documents are compared, not texts, because writing may tidy line ends: the CR CR LF of the
    // first case comes out as LF.
    EXPECT_EQ(Reread(parsed), parsed);
  }
}

TEST(RegistryDocumentRoundTrip, AValueSetIsFoundInItsKeyAfterTheWrite) {
  for (const FileCase& file : kAwkwardFiles) {
    SCOPED_TRACE(file.label);
    // One key that the files hold, apart from the one made of CRs, and one that has to be added.
    for (const std::string& key : {kApplicationKey, kNewKey}) {
      SCOPED_TRACE(key);
      RegistryDocument document = RegistryDocument::Parse(file.text);
      document.Set(key, "Latitude", Text("51.5"));
      const RegistryDocument reread = Reread(document);
      // The value must stand in memory where a parser of the written text will find it, or the two
      // documents differ.
      EXPECT_EQ(reread, document);
      ASSERT_NE(reread.Find(key, "Latitude"), nullptr);
      EXPECT_EQ(*reread.Find(key, "Latitude"), Text("51.5"));
    }
  }
}

TEST(RegistryDocumentLines, CarriageReturnsBeforeTheLineFeedBelongToTheLineEnd) {
  // If the header ending in CR CR LF were missed, the second Zoom would fall under the application
  // key and nothing would be found under the other one.
  const RegistryDocument document = RegistryDocument::Parse(kAwkwardFiles[0].text);
  ASSERT_NE(document.Find(kOtherKey, "Zoom"), nullptr) << "the header is recognised";
  EXPECT_EQ(*document.Find(kOtherKey, "Zoom"), Text("2"));
  EXPECT_EQ(*document.Find(kApplicationKey, "Zoom"), Text("1"));
  // The stray carriage returns are gone from the output, and the header ends in LF like the other
  // lines.
  EXPECT_EQ(document.Serialize(),
            kHeader + "\n\n" + kApplicationSection + "\n\"Zoom\"=\"1\"\n\n" + kOtherSection + "\n\"Zoom\"=\"2\"\n");

  const RegistryDocument crlf = RegistryDocument::Parse(kAwkwardFiles[1].text);
  ASSERT_NE(crlf.Find(kApplicationKey, "Zoom"), nullptr) << "the value line parses";
  EXPECT_EQ(*crlf.Find(kApplicationKey, "Zoom"), Text("1"));
}

TEST(RegistryDocumentLines, AByteOrderMarkIsWrittenBack) {
  // The text has no version header, and none is added: the output equals the input byte for byte,
  // CR LF included.
  const std::string text = "\xEF\xBB\xBF" + kApplicationSection + "\r\n\"Zoom\"=\"1\"\r\n";
  EXPECT_EQ(RegistryDocument::Parse(text).Serialize(), text);
}

// A file cut off inside a continued hex value: whatever is written after that line would be read
// as more of the value, so the line stays the file's last.
TEST(RegistryDocumentLines, AHexValueContinuedPastTheEndOfTheFileStaysLast) {
  const std::string cutOff = "\"Blob\"=hex:01,\\";
  RegistryDocument document = RegistryDocument::Parse(kApplicationSection + "\n" + cutOff + "\n");
  // The new value goes above the cut-off line although both are in the same section.
  document.Set(kApplicationKey, "Latitude", Text("51.5"));
  EXPECT_EQ(document.Serialize(), kApplicationSection + "\n\"Latitude\"=\"51.5\"\n" + cutOff + "\n");
  // A new section goes above it too, with a blank line on either side.
  document.Set(kOtherKey, "Zoom", Text("2"));
  EXPECT_EQ(document.Serialize(), kApplicationSection + "\n\"Latitude\"=\"51.5\"\n\n" + kOtherSection +
                                      "\n\"Zoom\"=\"2\"\n\n" + cutOff + "\n");
}

}  // namespace
}  // namespace corvane::platform
