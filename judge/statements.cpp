// `statements`: every problem's statement.md as a web page, an index page for
// the contest and a PDF booklet, in one folder. The samples are the tests the
// test scripts tag [sample], with the reference's answers, taken afresh on
// every rendering; the bounds are the validators' own constants.
#include "statements.h"
#include "folders.h"

#include "commands.h"
#include "verdict.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

namespace {

// "2 seconds", "1 second", "1.5 seconds".
std::string timeLimitText(double seconds) {
  // A stream drops the trailing zeros that std::to_string would print: 2.0 reads "2 seconds" and
  // 1.5 reads "1.5 seconds". Only exactly 1 takes the singular, so 0.5 gives "0.5 seconds".
  std::ostringstream text;
  text << seconds << (seconds == 1 ? " second" : " seconds");
  return text.str();
}

std::string limitsLine(const Problem& problem) {
  return "Time limit: " + timeLimitText(problem.timeLimit) + " · Memory limit: " +
         std::to_string(problem.memoryLimit) + " MiB";
}

// A problem's letter in the contest, by its place in the package.
std::string letter(size_t index) {
  // Index 0 gives "A" and 25 gives "Z"; from 26 on the place itself is used, counted from one, so
  // 26 gives "27".
  return index < 26 ? std::string(1, static_cast<char>('A' + index)) : std::to_string(index + 1);
}

// LaTeX of the problem package format's statement class: sections unnumbered,
// no pandoc-only macros.
std::string forLatex(const std::string& body) {
  std::istringstream lines(body);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    // "## Input" becomes "# Input {-}": one level up, with pandoc's mark for an unnumbered
    // heading. A "### " line does not match, as its third character is no space.
    if (line.starts_with("## ")) line = "# " + line.substr(3) + " {-}";
    result += line + "\n";
  }
  return result;
}

}  // namespace

// One problem's expanded statement with what the pages show around it. It borrows the problem by
// pointer, so it must not outlive the problem given to page().
struct Statements::Page {
  const Problem* problem;
  std::string letter;
  Statement statement;

  std::string heading() const {
    return "# " + letter + ". " + statement.title + "\n\n::: limits\n" + limitsLine(*problem) + "\n:::\n\n";
  }
  // Both the name toHtml() writes the page under and the link target in problemTable(), so the two
  // cannot drift apart.
  std::string file() const { return problem->name + ".html"; }
};

Statements::Statements(const Package& package, const std::string& workDir)
    : package_(package),
      work_(fs::path(workDir) / "statements"),
      pandoc_(findProgram("pandoc", "pandoc")),
      chromium_(findProgram("chromium", "chromium")) {
  // Whatever lies in "out" when publish() runs reaches the user's folder; sources, samples and
  // error logs therefore stay one level up, in work_ itself.
  fs::create_directories(work_ / "out");
}

// An empty `names` means every problem. A name that matches none is silently passed over here, so
// the command checks the names before calling.
void Statements::render(const std::vector<std::string>& names, const fs::path& outDir) {
  std::vector<Page> pages;
  for (const Problem& problem : package_.problems) {
    if (names.empty() || std::find(names.begin(), names.end(), problem.name) != names.end()) {
      // All pages are built before the first one is converted, so a bad statement or a failing
      // sample ends the rendering before pandoc starts. Letters come from the whole package:
      // rendering only the third problem still calls it C.
      pages.push_back(page(problem, SampleView::table));
    }
  }
  for (const Page& page : pages) {
    std::string nav = "::: nav\n[All problems](index.html) · [PDF booklet](booklet.pdf)\n:::\n\n";
    toHtml(nav + page.heading() + page.statement.body, page.file(), page.letter + ". " + page.statement.title);
  }
  toHtml("# " + contestTitle() + "\n\n[All problems in one PDF, one per page](booklet.pdf)\n\n" +
             problemTable(pages, true),
         "index.html", contestTitle());
  // The title page's div is closed after the table, whose text ends in a blank line, so that the
  // ":::" starts a line of its own.
  std::string booklet = "::: title-page\n# " + contestTitle() + "\n\n" + problemTable(pages, false) + ":::\n\n";
  for (const Page& page : pages) booklet += "::: problem\n" + page.heading() + page.statement.body + "\n:::\n\n";
  toHtml(booklet, "booklet.html", contestTitle());
  printPdf(work_ / "out" / "booklet.html", work_ / "out" / "booklet.pdf");
  // The booklet's HTML is only the source of the PDF; left in "out", it would be published too.
  fs::remove(work_ / "out" / "booklet.html");
  // Publishing comes last, so an exception in any step above leaves the output folder as it was.
  publish(outDir);
}

std::string Statements::latex(const Problem& problem) {
  Page labelled = page(problem, SampleView::label);
  fs::path source = work_ / (problem.name + ".tex.md"), target = work_ / (problem.name + ".tex");
  writeFile(source, forLatex(labelled.statement.body));
  // Without identifiers, headings become plain \section*{...}.
  runTool({pandoc_, "--from", "markdown-auto_identifiers", "--to", "latex", "--output", target.string(),
           source.string()},
          "pandoc on the LaTeX of " + problem.name);
  std::string body = readFile(target);
  // Pandoc puts \tightlist into compact lists but defines it only in its own standalone template,
  // so a fragment for another class must lose it. The 11 characters erased are the backslash, the
  // nine letters and the newline.
  for (size_t at; (at = body.find("\\tightlist\n")) != std::string::npos;) body.erase(at, 11);
  fs::remove(source);
  fs::remove(target);
  return "\\problemname{" + labelled.statement.title + "}\n\n" + body;
}

void Statements::printPage(const Problem& problem, const fs::path& pdf) {
  Page shown = page(problem, SampleView::table);
  // The suffix keeps this file apart from the page render() makes for the same problem. It has no
  // navigation bar, since a lone PDF has no index to link to.
  std::string file = problem.name + "-alone.html";
  toHtml(shown.heading() + shown.statement.body, file, shown.letter + ". " + shown.statement.title);
  printPdf(work_ / "out" / file, pdf);
  fs::remove(work_ / "out" / file);
}

// Costs more than reading a heading: page() also produces the samples, so this runs their
// generators and the reference, and throws StatementError when one of them fails.
std::string Statements::title(const Problem& problem) { return page(problem, SampleView::label).statement.title; }

Statements::Page Statements::page(const Problem& problem, SampleView view) {
  fs::path path = fs::path(problem.dir) / "statement.md";
  if (!fs::is_regular_file(path)) throw StatementError(problem.name + ": no statement (" + path.string() + ")");
  auto& all = package_.problems;
  // The search is by name over the whole package, so the letter depends on neither the selection
  // being rendered nor the address of `problem`.
  auto index = std::find_if(all.begin(), all.end(), [&](const Problem& p) { return p.name == problem.name; }) - all.begin();
  Statement statement = expandStatement(readFile(path), path.string(), values(problem), samples(problem), view);
  return {&problem, letter(static_cast<size_t>(index)), statement};
}

std::string Statements::contestTitle() const {
  return package_.contest.title.empty() ? "Problems" : package_.contest.title;
}

// What placeholders stand for: the constants of the validator and checker
// sources, the <climits> bounds and the problem's limits.
std::map<std::string, std::string> Statements::values(const Problem& problem) const {
  std::map<std::string, long long> numbers = climitsBounds();
  // The validator is read first, so its constants are in place when the checker's are compared
  // with them. Either file may be absent.
  for (const char* source : {"validator.cpp", "checker.cpp"}) {
    fs::path path = fs::path(problem.dir) / source;
    if (!fs::exists(path)) continue;
    for (const auto& [name, value] : sourceConstants(readFile(path))) {
      // emplace keeps a value already present and returns it for comparison. With MAX_N = 1000 in
      // the validator, the same value in the checker passes and 2000 throws. The <climits> bounds
      // are in the map too, so a source cannot give one of their names another value.
      auto [at, added] = numbers.emplace(name, value);
      if (!added && at->second != value) {
        throw StatementError(path.string() + ": " + name + " differs from the constant of that name in the validator");
      }
    }
  }
  std::map<std::string, std::string> values;
  for (const auto& [name, value] : numbers) values[name] = mathNumber(value);
  std::ostringstream seconds;
  seconds << problem.timeLimit;
  // Set after the constants are copied, so the problem's own limits win over source constants
  // named TIME_LIMIT or MEMORY_LIMIT.
  values["TIME_LIMIT"] = seconds.str();
  values["MEMORY_LIMIT"] = std::to_string(problem.memoryLimit);
  return values;
}

// The tests tagged [sample], each with the reference's answer to it.
std::vector<Sample> Statements::samples(const Problem& problem) const {
  // Without a readable test script the list of samples cannot be relied on, so its error is
  // reported instead of a statement with samples left out.
  if (!problem.scriptError.empty()) throw StatementError(problem.scriptError);
  std::vector<Sample> result;
  Limits limits{problem.timeLimit, problem.memoryLimit, Limits{}.outputBytes};
  // Every sample reuses these three files, so samples are made strictly one after another and each
  // is read back before the next begins.
  fs::path input = work_ / "sample.in", answer = work_ / "sample.ans", errors = work_ / "sample.err";
  for (const TestSource& test : problem.tests) {
    if (!test.sample) continue;
    // Samples are numbered from one by those already finished: the first has result.size() 0 and
    // is called "sample 1".
    std::string where = problem.name + ": sample " + std::to_string(result.size() + 1) + " (" + test.text + ")";
    if (!test.file.empty()) {
      if (!fs::is_regular_file(test.file)) throw StatementError(where + ": no such test file");
      fs::copy_file(test.file, input, fs::copy_options::overwrite_existing);
    } else {
      // The generator gets the limits for tools, not the problem's, which bind solutions only.
      Outcome made = execute({test.generator, "", input, errors, toolLimits});
      if (!made.exitedCleanly()) {
        throw StatementError(where + ": the generator failed: " + describe(made) + ": " + firstLine(errors));
      }
    }
    std::string reference = problem.reference().name;
    // The reference runs under the problem's own limits, so one too slow or too large for them
    // stops the rendering rather than supplying an answer.
    Run run = limitsVerdict(execute({{package_.bin + "/" + reference}, input, answer, errors, limits}), limits, errors);
    if (run.verdict != Verdict::OK) {
      throw StatementError(where + ": the reference " + reference + " fails: " + verdictName(run.verdict) + ", " +
                           run.reason);
    }
    result.push_back({readFile(input), readFile(answer)});
  }
  return result;
}

// The problems with their limits, as a table; linked to their pages.
std::string Statements::problemTable(const std::vector<Page>& pages, bool links) const {
  std::string rows;
  for (const Page& page : pages) {
    // The table goes into a raw HTML block, which pandoc copies unchanged, so the title has to be
    // escaped by hand.
    std::string title = escapeHtml(page.statement.title);
    if (links) title = "<a href=\"" + page.file() + "\">" + title + "</a>";
    rows += "<tr><td>" + page.letter + "</td><td>" + title + "</td><td>" + timeLimitText(page.problem->timeLimit) +
            "</td><td>" + std::to_string(page.problem->memoryLimit) + " MiB</td></tr>\n";
  }
  return "```{=html}\n<table class=\"problems\">\n<thead><tr><th></th><th>Problem</th><th>Time limit</th>"
         "<th>Memory limit</th></tr></thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n```\n\n";
}

// A self-contained page: the style sheet and MathML inside, nothing fetched.
void Statements::toHtml(const std::string& markdown, const std::string& file, const std::string& title) {
  fs::path source = work_ / (file + ".md");
  writeFile(source, markdown);
  // "pagetitle" fills only the browser's title; plain "title" metadata would also print a second
  // heading above the one in the markdown.
  runTool({pandoc_, "--from", "markdown", "--to", "html5", "--standalone", "--self-contained", "--mathml", "--css",
           STATEMENT_STYLE, "--metadata", "pagetitle=" + title, "--metadata", "lang=en", "--output",
           (work_ / "out" / file).string(), source.string()},
          "pandoc on " + file);
  fs::remove(source);
}

void Statements::printPdf(const fs::path& html, const fs::path& pdf) {
  // Chromium refuses to run as root inside its own sandbox; it only opens
  // pages made here, from the package's own files.
  std::vector<std::string> command{chromium_, "--headless", "--disable-gpu", "--no-first-run", "--disable-sync",
                                   "--disable-background-networking", "--disable-component-update",
                                   "--user-data-dir=" + (work_ / "chromium").string(), "--no-pdf-header-footer",
                                   "--print-to-pdf=" + pdf.string(), "file://" + html.string()};
  // Inserted just behind the program's name, which has to stay first in the command.
  if (geteuid() == 0) command.insert(command.begin() + 1, "--no-sandbox");
  runTool(command, "chromium printing " + html.filename().string());
  // A clean exit alone does not prove that a PDF was written, so the file itself is checked as
  // well.
  if (!fs::exists(pdf) || fs::file_size(pdf) == 0) throw std::runtime_error("chromium printed nothing for " + html.string());
}

void Statements::runTool(const std::vector<std::string>& command, const std::string& what) {
  // Each tool run reuses this log, so its first line is read for the message before another tool
  // starts.
  fs::path errors = work_ / "tool.err";
  Launch launch{command, "", "", errors.string(), toolLimits};
  launch.trusted = true;
  Outcome outcome = execute(launch);
  if (!outcome.exitedCleanly()) throw std::runtime_error(what + " failed: " + describe(outcome) + ": " + firstLine(errors));
}

// Each file written beside its place, then renamed: a reader never sees half a page.
void Statements::publish(const fs::path& outDir) {
  makeOutputFolder(outDir, toolStamp);
  for (const auto& entry : fs::directory_iterator(work_ / "out")) {
    fs::path target = outDir / entry.path().filename(), part = target;
    // The suffix is appended, giving "index.html.part", and the file stays in the target folder: a
    // rename replaces its target in one step only within one file system.
    part += ".part";
    fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing);
    fs::rename(part, target);
  }
}

void addStatementsCommand(CLI::App& app, Tool& tool) {
  struct Settings {
    std::vector<std::string> problems;
    std::string out = "out/statements";
  };
  // The options are parsed and the callback runs after this function has returned, so the settings
  // live on the heap and the callback's copy of the pointer keeps them alive. `tool` is held by
  // reference and must outlive the app.
  auto settings = std::make_shared<Settings>();
  CLI::App* statements = app.add_subcommand(
      "statements",
      "Renders every problem's statement.md: a web page per problem, index.html and booklet.pdf, with the samples "
      "taken from the tests and answered by the reference.");
  statements->fallthrough();
  // The delimiter lets "-p a,b" name two problems.
  statements->add_option("-p,--problem", settings->problems, "Only these problems")->delimiter(',');
  statements->add_option("-o,--out", settings->out, "Folder for the pages and the booklet")->capture_default_str();
  statements->callback([&tool, settings] {
    Package package;
    try {
      package = loadPackage(tool.manifest);
      for (const auto& name : settings->problems) package.problem(name);  // throws for an unknown name
    } catch (const std::runtime_error& error) {
      throw UsageError(error.what());
    }
    // Checked before the rendering, so an unsuitable folder is reported before any sample is run
    // or page converted.
    checkOutputFolder(settings->out, "--out", toolStamp);
    Statements(package, tool.workDir).render(settings->problems, settings->out);
    std::cout << "Statements: " << (fs::absolute(settings->out) / "index.html").lexically_normal().string() << "\n";
  });
}

}  // namespace judge
