// The one command table describes the language everywhere: every row reads
// from its own script form and protocol form, and the README carries the
// list the binary prints.

#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/Options.h"

namespace {

using namespace Nimbra::App;

TEST(CommandTableTest, TheReadmeListsTheCommandsAsTheBinaryPrintsThem) {
    std::ifstream in(std::string(NIMBRA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find(CommandsMarkdown()), std::string::npos)
        << "README.md must hold the output of `nimbra --commands`:\n"
        << CommandsMarkdown();
}

TEST(CommandTableTest, HelpShowsEveryCommandInTheFormsItTakes) {
    const std::string help = HelpText();
    for (const CommandRow& row : Commands()) {
        const std::string form =
            row.where == Where::Control ? JsonForm(row) : fmt::format("  {}", row.name);
        EXPECT_NE(help.find(form), std::string::npos) << row.name;
        EXPECT_EQ(FindCommand(row.name, row.where), &row);
    }
    EXPECT_EQ(FindCommand("observe", Where::Script), nullptr);
    EXPECT_NE(FindCommand("observe", Where::Control), nullptr);
}

}  // namespace
