// `statements`: every problem's statement as a web page, an index page and
// a PDF booklet (documents/statements.h renders them).
#include "commands/command.h"
#include "documents/statements.h"

#include <iostream>

namespace judge {

namespace fs = std::filesystem;

void addStatementsCommand(CLI::App& app, Tool& tool) {
  struct Settings {
    std::vector<std::string> problems;
    std::string out = "out/statements";
  };
  auto settings = std::make_shared<Settings>();
  CommandOptions options(
      app, "statements",
      "Renders every problem's statement.md: a web page per problem, index.html and booklet.pdf, with the samples "
      "taken from the tests and answered by the reference.");
  options.problems(settings->problems, "Only these problems");
  options.out(settings->out, "Folder for the pages and the booklet");
  options.run([&tool, settings] {
    Package package = openPackage(tool, [&](const Package& whole) {
      for (const auto& name : settings->problems) whole.problem(name);  // throws for an unknown name
    });
    checkOutputFolder(settings->out, "--out", toolStamp);
    auto held = holdOutputFolder(tool, settings->out);
    Statements(package, tool.workDir, tool.cache).render(settings->problems, settings->out);
    std::cout << "Statements: " << (fs::absolute(settings->out) / "index.html").lexically_normal().string() << "\n";
  });
}

}  // namespace judge
