/*
 * Checks the program's manifest resource (kRtManifest, id 1), read as raw text, by scanning
 * strings without an XML parser. StartTag finds a start tag by element name, and Attribute pulls a
 * quoted value out of such a tag. IsWellFormed walks every '<' and keeps a stack of open element
 * names. The second test compares fixed attribute values and the text inside longPathAware.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

std::string Manifest() {
  const ResFile::Resource* manifest = TabuletRes().Find(kRtManifest, 1);
  if (manifest == nullptr) throw std::runtime_error("no manifest resource 1");
  return std::string(manifest->data.begin(), manifest->data.end());
}

// The start tag (from '<' to '>') of the first element named `name` at or after `from`.
std::string StartTag(const std::string& xml, const std::string& name, std::size_t from = 0) {
  for (std::size_t at = xml.find('<' + name, from); at != std::string::npos;
       at = xml.find('<' + name, at + 1)) {
    // The name must be followed by a separator, so searching for "assembly" skips
    // "<assemblyIdentity".
    const char next = xml[at + 1 + name.size()];
    if (next == ' ' || next == '\n' || next == '/' || next == '>') {
      return xml.substr(at, xml.find('>', at) + 1 - at);
    }
  }
  // When nothing is found, the empty result makes Attribute return nullopt, and the expectation
  // then fails with the tag shown.
  return "";
}

std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  for (std::size_t at = tag.find(name + '='); at != std::string::npos;
       at = tag.find(name + '=', at + 1)) {
    // Requiring whitespace before the name stops the search from matching the tail of a longer
    // attribute name.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    const std::size_t open = at + name.size() + 1;
    // Whichever quote opens the value also closes it, and the value must follow '=' directly with
    // no spaces.
    const std::size_t close = tag.find(tag[open], open + 1);
    return tag.substr(open + 1, close - open - 1);
  }
  return std::nullopt;
}

// Windows refuses to start a program whose manifest is malformed, so at least check that start
// tags are a name and quoted attributes, that tags nest and close, and that there is one root.
TEST(Manifest, IsWellFormed) {
  const std::string xml = Manifest();
  // A start tag is a name made of word characters, ':', '.' or '-', followed by attributes whose
  // values sit in single or double quotes, then an optional '/' and '>'.
  const std::regex startTag(R"(<[\w:.-]+(\s+[\w:.-]+\s*=\s*("[^"<]*"|'[^'<]*'))*\s*/?>)");
  std::vector<std::string> open;
  int roots = 0;
  for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    // A comment is skipped whole, so any '<' inside it is not taken as a tag.
    if (xml.compare(at, 4, "<!--") == 0) {
      at = xml.find("-->", at);
      ASSERT_NE(at, std::string::npos) << "unclosed comment";
      continue;
    }
    const std::size_t end = xml.find('>', at);
    ASSERT_NE(end, std::string::npos) << "unclosed tag at " << at;
    const std::string tag = xml.substr(at, end + 1 - at);
    // Processing instructions such as the XML declaration neither open elements nor count as
    // roots.
    if (tag.starts_with("<?")) continue;
    const std::size_t nameEnd = tag.find_first_of(" \t\r\n/>", 2);
    if (tag.starts_with("</")) {
      ASSERT_FALSE(open.empty()) << tag;
      // A closing tag must name the innermost element that is still open.
      EXPECT_EQ(tag.substr(2, nameEnd - 2), open.back());
      open.pop_back();
      continue;
    }
    EXPECT_TRUE(std::regex_match(tag, startTag)) << tag;
    // Any start tag reached while nothing is open is a root, so a second top-level element makes
    // roots 2.
    if (open.empty()) ++roots;
    if (!tag.ends_with("/>")) open.push_back(tag.substr(1, nameEnd - 1));
  }
  EXPECT_TRUE(open.empty()) << "unclosed <" << open.back() << ">";
  EXPECT_EQ(roots, 1);
}

TEST(Manifest, DeclaresIdentityWindows10CommonControls6AndLongPaths) {
  const std::string xml = Manifest();
  const std::string identity = StartTag(xml, "assemblyIdentity");
  // Searching from <dependentAssembly finds the dependency's identity rather than the program's
  // own.
  const std::string commonControls =
      StartTag(xml, "assemblyIdentity", xml.find("<dependentAssembly"));
  const std::string longPathAware = StartTag(xml, "longPathAware");
  const struct {
    std::string tag;
    const char* attribute;
    const char* value;
  } cases[] = {
      {StartTag(xml, "assembly"), "xmlns", "urn:schemas-microsoft-com:asm.v1"},
      {StartTag(xml, "assembly"), "manifestVersion", "1.0"},
      {identity, "name", "Tabulet.exe"},
      {identity, "version", "1.4.0.0"},
      {identity, "type", "win32"},
      {identity, "processorArchitecture", "*"},
      {StartTag(xml, "supportedOS"), "Id", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
      {StartTag(xml, "requestedExecutionLevel"), "level", "asInvoker"},
      // Lower case only: the schema's booleans are case-sensitive.
      {StartTag(xml, "requestedExecutionLevel"), "uiAccess", "false"},
      {commonControls, "type", "win32"},
      {commonControls, "name", "Microsoft.Windows.Common-Controls"},
      {commonControls, "version", "6.0.0.0"},
      {commonControls, "processorArchitecture", "*"},
      {commonControls, "publicKeyToken", "6595b64144ccf1df"},
      {commonControls, "language", "*"},
      {longPathAware, "xmlns", "http://schemas.microsoft.com/SMI/2016/WindowsSettings"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Attribute(c.tag, c.attribute), c.value) << c.attribute << " in " << c.tag;
  }

  // The element's text must be exactly "true", with no surrounding whitespace.
  const std::size_t value = xml.find(longPathAware) + longPathAware.size();
  EXPECT_EQ(xml.substr(value, xml.find('<', value) - value), "true");
}

}  // namespace
