/*
 * Checks the text, number and scene helpers and the XML parser on small inputs with known results.
 * The parser hands what it reads to three callbacks and also keeps the tree in m_Root, so its test
 * looks at the order of the calls and at the stored values. A text that it refuses returns false
 * and logs one line.
 */
#include <gmock/gmock.h>

#include "framework/util/VeskTools.h"
#include "framework/util/ZQParser.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;

TEST(VeskTools, ABadFormatShowsItsMark) {
  EXPECT_EQ(VeskTools::TryFormat("{0}:{1:D2}", 3, 7), "3:07");
  // The second argument is missing, so the pattern comes back wholly unfilled, even without the 3,
  // and with the mark after it.
  EXPECT_EQ(VeskTools::TryFormat("{0}:{1}", 3), "{0}:{1} [FF0000]#err[-]");
}

TEST(VeskTools, ShortNamesKeepWholeCharacters) {
  // The first word stays whole and the next two shrink to initials. É takes two bytes and must not
  // be cut in half. A double space makes an empty word that uses up a place, so Dunn is dropped.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "null"}, {"Ann", "Ann"}, {"Ann Éva Cole Dunn", "Ann É C"}, {"Ann  Cole Dunn", "Ann C"}};
  for (const auto& [full, shortName] : cases) EXPECT_EQ(VeskTools::PlayerFullNameToShortName(full), shortName);
}

TEST(VeskTools, LimitsDigestsAndScripts) {
  // The limit applies to the size and the value keeps its sign, so -7 becomes -5. Zero has no sign
  // to go by and stays 0.
  EXPECT_EQ(VeskTools::GetLimitedValueIfGreater(-7, 5), -5);
  EXPECT_EQ(VeskTools::GetLimitedValueIfLess(2, -5), 5);
  EXPECT_EQ(VeskTools::GetLimitedValueIfLess(0, 5), 0);
  EXPECT_EQ(VeskTools::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(VeskTools::CheckRTL(0x05EA));
  EXPECT_FALSE(VeskTools::CheckRTL(0x05EB));
}

TEST(VeskTools, SearchesPreferDirectChildrenAndDestructionDetachesAtOnce) {
  Object& root = Object::Create("root");
  const Handle<Object> deep = root.CreateChild("a", false).CreateChild("b");
  Object& direct = root.CreateChild("b");
  auto& component = deep->Add<Component>();
  direct.Add<Component>();

  // Two objects are named b. Find returns the component of the one below a, while GetChildByName
  // takes the direct child.
  EXPECT_EQ(VeskTools::Find<Component>(root, "b"), &component);
  EXPECT_EQ(VeskTools::GetChildByName(root, "b"), &direct);
  EXPECT_EQ(VeskTools::GetChildByPath(root, "a.b"), deep.Get());
  EXPECT_EQ(VeskTools::GetChildByPath(root, "x.b"), nullptr);

  VeskTools::DestroyAllChildren(root);
  // The children have left the tree but still exist, so the handle turns false only after the next
  // frame.
  EXPECT_TRUE(root.Children().empty() && deep);
  Testing::RunFrames();
  EXPECT_FALSE(deep);
}

TEST(ZQParser, HandsOutValuesThenObjects) {
  std::vector<std::string> seen;
  ZQParser parser;
  ASSERT_TRUE(parser.LoadXML(
      "<top><obj-Node><x>5</x><at>1.5 2</at></obj-Node><imp-obj-Old><y>1</y></imp-obj-Old><ref-Link/><on>TRUE</on>"
      "<empty/></top>",
      [&](const auto& node) { seen.push_back("node " + node.Name); },
      [&](const auto& node) { seen.push_back(node.TrackedReference ? "reference" : "object"); },
      [&](const auto& value) { seen.push_back(value.Name); }));

  // The value "on" stands after the objects in the text but comes first. The second callback
  // starts once both nodes have been through the first. Old and the values inside Node aren't
  // reported.
  EXPECT_THAT(seen, ElementsAre("on", "node Node", "node Link", "object", "reference"));
  const auto& values = parser.m_Root.ObjectList[0].ValueList;
  EXPECT_EQ(values[0].ValueInt32(), 5);
  EXPECT_EQ(values[1].ValueVector2(), Vec2(1.5f, 2));
  EXPECT_EQ(values[1].ValueVector3(), std::nullopt);
  EXPECT_EQ(parser.m_Root.ValueList[0].ValueBoolean(), true);
}

TEST(ZQParser, RefusesBrokenAndAbsurdTextsWithThePlace) {
  std::string opening;
  std::string closing;
  for (int depth = 0; depth < 100000; ++depth) {
    opening += "<obj-a>";
    closing += "</obj-a>";
  }
  const Testing::LogCapture log;
  ZQParser parser;
  EXPECT_FALSE(parser.LoadXML("<top>\n<a></b></top>", {}, {}, {}));
  // This text is well formed, so only its 100000 levels can get it refused.
  EXPECT_FALSE(parser.LoadXML(opening + closing, {}, {}, {}));
  EXPECT_THAT(log.Lines(), ElementsAre(testing::HasSubstr("line 2"), testing::HasSubstr("nested too deeply")));
}

}  // namespace
}  // namespace Kelvane
