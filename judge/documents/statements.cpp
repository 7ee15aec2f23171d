// `statements`: every problem's statement.md as a web page, an index page for
// the contest and a PDF booklet, in one folder. The samples are the tests the
// test scripts tag [sample], with the reference's answers; the bounds are the
// validators' own constants. The cache keeps what pandoc, Chromium and the
// reference made, by the bytes they were given: the samples' answers by the
// sample tests, the reference's program and the limits; each page by its
// Markdown, the style sheet and pandoc; each PDF by its page and Chromium.
#include "documents/statements.h"
#include "files/folders.h"
#include "judging/trial.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

namespace {

// "2 seconds", "1 second", "1.5 seconds".
std::string timeLimitText(double seconds) {
  std::ostringstream text;
  text << seconds << (seconds == 1 ? " second" : " seconds");
  return text.str();
}

std::string limitsLine(const Problem& problem) {
  return "Time limit: " + timeLimitText(problem.timeLimit) + " · Memory limit: " +
         std::to_string(problem.memoryLimit) + " MiB";
}

// What the booklet says once, before the problems, instead of each statement.
const char* const frontMatter =
    "**Input and output.** A solution is one program. It reads the test from standard input and writes its "
    "answer to standard output; it opens no files. The input is exactly as the problem's Input section "
    "describes it, every line ended by a line end. In the output, numbers and words may be separated by any "
    "blanks and line ends.\n\n"
    "**Limits.** Each test is one run of the program, within the problem's time limit (CPU time) and memory "
    "limit, listed above and at the top of each problem.\n";

// "19 December 2026" for "2026-12-19"; the date as declared when it is not one.
std::string longDate(const Contest& contest) {
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  std::optional<Contest::Day> day = contest.day();
  if (!day) return contest.date;
  return std::to_string(day->day) + " " + months[day->month - 1] + " " + std::to_string(day->year);
}

// Text as a CSS string, safe inside an HTML <style> element too.
std::string cssString(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') result += std::string("\\") + c;
    else if (c == '<') result += "\\3c ";
    else if (c == '\n') result += ' ';
    else result += c;
  }
  return result + "\"";
}

// The fonts a style sheet requires: the first family of every font-family,
// in the order they first appear.
std::vector<std::string> requiredFonts(const std::string& css) {
  std::vector<std::string> fonts;
  const std::string property = "font-family:";
  for (size_t at = css.find(property); at != std::string::npos; at = css.find(property, at + 1)) {
    size_t open = css.find_first_not_of(" \t", at + property.size());
    if (open == std::string::npos || css[open] != '"') continue;
    size_t close = css.find('"', open + 1);
    if (close == std::string::npos) continue;
    std::string family = css.substr(open + 1, close - open - 1);
    if (std::find(fonts.begin(), fonts.end(), family) == fonts.end()) fonts.push_back(family);
  }
  return fonts;
}

// Chromium writes the time of printing into a PDF's information; the
// contest's date takes its place, in a text of the same length, so that the
// file's offsets hold and the same page gives the same bytes.
void fixPdfDates(std::string& pdf, const Contest& contest) {
  Contest::Day day = contest.day().value_or(Contest::Day{1980, 1, 1});
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", day.year, day.month, day.day);
  const std::string fixed = "(D:" + std::string(digits) + "000000+00'00')";
  for (const std::string name : {"/CreationDate ", "/ModDate "}) {
    size_t at = pdf.find(name);
    if (at == std::string::npos) continue;
    size_t open = at + name.size(), close = pdf.find(')', open);
    if (close == std::string::npos || close + 1 - open != fixed.size() || pdf.compare(open, 3, "(D:") != 0) {
      throw std::runtime_error("chromium wrote a PDF date this tool does not know: " +
                               pdf.substr(at, std::min<size_t>(40, pdf.size() - at)));
    }
    pdf.replace(open, fixed.size(), fixed);
  }
}

// LaTeX of the problem package format's statement class: sections unnumbered,
// no pandoc-only macros.
std::string forLatex(const std::string& body) {
  std::istringstream lines(body);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("## ")) line = "# " + line.substr(3) + " {-}";
    result += line + "\n";
  }
  return result;
}

// The samples as the cache keeps them: per sample a line with the sizes of
// its input and answer, then their bytes.
std::string samplesRecord(const std::vector<Sample>& samples) {
  std::string record;
  for (const Sample& sample : samples) {
    record += std::to_string(sample.input.size()) + " " + std::to_string(sample.answer.size()) + "\n" +
              sample.input + sample.answer;
  }
  return record;
}

std::optional<std::vector<Sample>> samplesFromRecord(const std::string& record) {
  std::vector<Sample> samples;
  for (size_t at = 0; at < record.size();) {
    size_t end = record.find('\n', at);
    if (end == std::string::npos) return std::nullopt;
    std::istringstream sizes(record.substr(at, end - at));
    size_t input = 0, answer = 0;
    if (!(sizes >> input >> answer) || record.size() - (end + 1) < input ||
        record.size() - (end + 1) - input < answer) {
      return std::nullopt;
    }
    samples.push_back({record.substr(end + 1, input), record.substr(end + 1 + input, answer)});
    at = end + 1 + input + answer;
  }
  return samples;
}

}  // namespace

struct Statements::Page {
  const Problem* problem;
  std::string letter;
  Statement statement;

  std::string heading() const {
    return "# " + letter + ". " + statement.title + "\n\n::: limits\n" + limitsLine(*problem) + "\n:::\n\n";
  }
  std::string file() const { return problem->name + ".html"; }

  // The problem for print: from the top of a page of its own name, whose
  // header carries its letter and title, and the contest's on the right.
  std::string printed(const std::string& contest) const {
    std::string name = "problem-" + letter;
    return "```{=html}\n<style>\n#" + name + " { page: " + name + "; }\n@page " + name + " {\n  @top-left { content: " +
           cssString(letter + ". " + statement.title) + "; }\n  @top-right { content: " + cssString(contest) +
           "; }\n}\n</style>\n```\n\n::: {#" + name + " .problem}\n" + heading() + statement.body + "\n:::\n\n";
  }
};

Statements::Statements(const Package& package, const std::string& workDir, const Cache& cache)
    : package_(package),
      work_(fs::path(workDir) / "statements"),
      pandoc_(findProgram("pandoc", "pandoc")),
      chromium_(findProgram("chromium", "chromium")),
      cache_(cache) {
  fs::create_directories(work_ / "out");
  fonts_ = fontFiles();
}

// The files of every font the style sheet requires, each as its path, size
// and time, which a new version of the font changes. A font the machine
// lacks stops the rendering: Chromium would quietly take another.
std::string Statements::fontFiles() {
  std::string fcList = findProgram("fc-list", "fontconfig"), identity;
  fs::path listed = work_ / "fonts.out";
  for (const std::string& family : requiredFonts(readFile(STATEMENT_STYLE))) {
    std::string pattern = ":family=";
    for (char c : family) pattern += std::string(std::strchr("\\-:,", c) ? "\\" : "") + c;
    Launch launch{{fcList, pattern, "file"}, "", listed.string(), (work_ / "tool.err").string(), toolLimits};
    launch.trusted = true;
    if (!execute(launch).exitedCleanly()) throw std::runtime_error("fc-list failed on the font \"" + family + "\"");
    std::istringstream lines(readFile(listed));
    std::vector<std::string> files;
    for (std::string line; std::getline(lines, line);) {
      if (size_t end = line.rfind(':'); end != std::string::npos) files.push_back(line.substr(0, end));
    }
    if (files.empty()) {
      throw StatementError(std::string(STATEMENT_STYLE) + ": the font \"" + family +
                           "\" is not installed (tools/setup installs the statements' fonts)");
    }
    std::sort(files.begin(), files.end());
    identity += family + "\n";
    for (const std::string& file : files) {
      struct stat info {};
      if (stat(file.c_str(), &info) != 0) throw std::runtime_error("cannot read the font file " + file);
      identity += file + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                  std::to_string(info.st_mtim.tv_nsec) + "\n";
    }
  }
  fs::remove(listed);
  return identity;
}

void Statements::render(const std::vector<std::string>& names, const fs::path& outDir) {
  std::vector<Page> pages;
  for (const Problem& problem : package_.problems) {
    if (names.empty() || std::find(names.begin(), names.end(), problem.name) != names.end()) {
      pages.push_back(page(problem, SampleView::table));
    }
  }
  for (const Page& page : pages) {
    std::string nav = "::: nav\n[All problems](index.html) · [PDF booklet](booklet.pdf)\n:::\n\n";
    toHtml(nav + page.heading() + page.statement.body, page.file(), page.letter + ". " + page.statement.title);
  }
  toHtml("# " + contestTitle() + "\n\n" + dateLine() + "[All problems in one PDF](booklet.pdf)\n\n" +
             problemTable(pages, true) + frontMatter,
         "index.html", contestTitle());
  std::string booklet = "::: title-page\n# " + contestTitle() + "\n\n" + dateLine() + problemTable(pages, false) +
                        "::: front-matter\n" + frontMatter + ":::\n:::\n\n";
  for (const Page& page : pages) booklet += page.printed(contestTitle());
  toHtml(booklet, "booklet.html", contestTitle());
  printPdf(work_ / "out" / "booklet.html", work_ / "out" / "booklet.pdf");
  fs::remove(work_ / "out" / "booklet.html");
  publish(outDir);
}

std::string Statements::latex(const Problem& problem) {
  Page labelled = page(problem, SampleView::label);
  fs::path source = work_ / (problem.name + ".tex.md"), target = work_ / (problem.name + ".tex");
  std::string markdown = forLatex(labelled.statement.body);
  Cache::Key key = cache_.key("statement latex");
  if (cache_.enabled()) key << programIdentity(pandoc_) << markdown;
  if (!fromCache(key, target)) {
    writeFile(source, markdown);
    fs::remove(target);
    // Without identifiers, headings become plain \section*{...}.
    runTool({pandoc_, "--from", "markdown-auto_identifiers", "--to", "latex", "--output", target.string(),
             source.string()},
            "pandoc on the LaTeX of " + problem.name);
    fs::remove(source);
    keepInCache(key, target);
  }
  std::string body = readFile(target);
  for (size_t at; (at = body.find("\\tightlist\n")) != std::string::npos;) body.erase(at, 11);
  fs::remove(target);
  return "\\problemname{" + labelled.statement.title + "}\n\n" + body;
}

void Statements::printPage(const Problem& problem, const fs::path& pdf) {
  Page shown = page(problem, SampleView::table);
  std::string file = problem.name + "-alone.html";
  toHtml(shown.printed(contestTitle()), file, shown.letter + ". " + shown.statement.title);
  printPdf(work_ / "out" / file, pdf);
  fs::remove(work_ / "out" / file);
}

std::string Statements::title(const Problem& problem) { return page(problem, SampleView::label).statement.title; }

Statements::Page Statements::page(const Problem& problem, SampleView view) {
  fs::path path = fs::path(problem.dir) / "statement.md";
  if (!fs::is_regular_file(path)) throw StatementError(problem.name + ": no statement (" + path.string() + ")");
  auto& all = package_.problems;
  auto index = std::find_if(all.begin(), all.end(), [&](const Problem& p) { return p.name == problem.name; }) - all.begin();
  Statement statement = expandStatement(readFile(path), path.string(), values(problem), samples(problem), view);
  return {&problem, problemLetter(static_cast<size_t>(index)), statement};
}

std::string Statements::contestTitle() const {
  return package_.contest.title.empty() ? "Problems" : package_.contest.title;
}

std::string Statements::dateLine() const {
  return package_.contest.date.empty() ? "" : "::: date\n" + longDate(package_.contest) + "\n:::\n\n";
}

// What placeholders stand for: the constants of the validator and checker
// sources, the <climits> bounds and the problem's limits.
std::map<std::string, std::string> Statements::values(const Problem& problem) const {
  std::map<std::string, long long> numbers = climitsBounds();
  for (const char* source : {"validator.cpp", "checker.cpp"}) {
    fs::path path = fs::path(problem.dir) / source;
    if (!fs::exists(path)) continue;
    for (const auto& [name, value] : sourceConstants(readFile(path))) {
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
  values["TIME_LIMIT"] = seconds.str();
  values["MEMORY_LIMIT"] = std::to_string(problem.memoryLimit);
  return values;
}

// The tests tagged [sample], each with the reference's answer to it.
std::vector<Sample> Statements::samples(const Problem& problem) const {
  if (!problem.scriptError.empty()) throw StatementError(problem.scriptError);
  std::optional<Cache::Key> key = samplesKey(problem);
  if (key) {
    std::optional<std::string> record = cache_.find(*key);
    std::optional<std::vector<Sample>> kept = record ? samplesFromRecord(*record) : std::nullopt;
    if (kept) return *kept;
  }
  std::vector<Sample> result;
  Trial trial(problem, solutionLimits(problem, false), cache_);
  fs::path input = work_ / "sample.in", answer = work_ / "sample.ans", errors = work_ / "sample.err";
  for (const TestSource& test : problem.tests) {
    if (!test.sample) continue;
    std::string where = problem.name + ": sample " + std::to_string(result.size() + 1) + " (" + test.text + ")";
    if (!test.file.empty()) {
      if (!fs::is_regular_file(test.file)) throw StatementError(where + ": no such test file");
      fs::copy_file(test.file, input, fs::copy_options::overwrite_existing);
    } else {
      Outcome made = execute({test.generator, "", input, errors, toolLimits});
      if (!made.exitedCleanly()) {
        throw StatementError(where + ": the generator failed: " + describe(made) + ": " + firstLine(errors));
      }
    }
    std::string reference = problem.reference().name;
    TestFiles files{input.string(), answer.string(), cache_.fileDigestIfKept(input.string()), where,
                    (work_ / "sample").string()};
    Run run = trial.times().atLimit(trial.answer(package_.bin + "/" + reference, files));
    if (run.verdict != Verdict::OK) {
      throw StatementError(where + ": the reference " + reference + " fails: " + verdictName(run.verdict) + ", " +
                           run.reason);
    }
    result.push_back({readFile(input), readFile(answer)});
  }
  if (key) cache_.keep(*key, samplesRecord(result));
  return result;
}

// What the samples' answers come from: each sample's bytes (or the generator
// program and command line that make it), the reference's name and program
// and its limits. None with the cache off, or when one of them cannot be read: then
// the samples are made as always, and that says what is wrong.
std::optional<Cache::Key> Statements::samplesKey(const Problem& problem) const {
  if (!cache_.enabled()) return std::nullopt;
  try {
    Cache::Key key = cache_.key("statement samples");
    std::ostringstream seconds;
    seconds << problem.timeLimit;
    // The program's name too: a program may read it, and two names may be one file.
    key << problem.reference().name << programDigest(package_.bin + "/" + problem.reference().name) << seconds.str()
        << std::to_string(problem.memoryLimit);
    for (const TestSource& test : problem.tests) {
      if (!test.sample) continue;
      if (!test.file.empty()) {
        key << "file" << fileDigest(test.file);
      } else {
        key << "generated" << fs::path(test.generator.at(0)).filename().string() << programDigest(test.generator.at(0))
            << std::to_string(test.generator.size());
        for (size_t i = 1; i < test.generator.size(); i++) key << test.generator[i];
      }
    }
    return key;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The problems with their limits, as a table; linked to their pages.
std::string Statements::problemTable(const std::vector<Page>& pages, bool links) const {
  std::string rows;
  for (const Page& page : pages) {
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
  fs::path source = work_ / (file + ".md"), target = work_ / "out" / file;
  Cache::Key key = cache_.key("statement page");
  if (cache_.enabled()) key << programIdentity(pandoc_) << fileDigest(STATEMENT_STYLE) << title << markdown;
  if (fromCache(key, target)) return;
  writeFile(source, markdown);
  fs::remove(target);
  fs::path made = work_ / (file + ".pandoc");
  runTool({pandoc_, "--from", "markdown", "--to", "html5", "--standalone", "--self-contained", "--mathml", "--css",
           STATEMENT_STYLE, "--metadata", "pagetitle=" + title, "--metadata", "lang=en", "--output", made.string(),
           source.string()},
          "pandoc on " + file);
  writeFile(target, typesetMathml(readFile(made)));
  fs::remove(source);
  fs::remove(made);
  keepInCache(key, target);
}

void Statements::printPdf(const fs::path& html, const fs::path& pdf) {
  Cache::Key key = cache_.key("statement pdf");
  if (cache_.enabled()) key << programIdentity(chromium_) << fonts_ << package_.contest.date << fileDigest(html.string());
  if (fromCache(key, pdf)) return;
  fs::path printed = work_ / "printed.pdf";
  fs::remove(printed);
  // Chromium refuses to run as root inside its own sandbox; it only opens
  // pages made here, from the package's own files. Its own header and footer
  // give way to the style sheet's; the headings become the PDF's bookmarks.
  std::vector<std::string> command{chromium_, "--headless", "--disable-gpu", "--no-first-run", "--disable-sync",
                                   "--disable-background-networking", "--disable-component-update",
                                   "--user-data-dir=" + (work_ / "chromium").string(), "--no-pdf-header-footer",
                                   "--generate-pdf-document-outline", "--print-to-pdf=" + printed.string(),
                                   "file://" + html.string()};
  if (geteuid() == 0) command.insert(command.begin() + 1, "--no-sandbox");
  runTool(command, "chromium printing " + html.filename().string());
  if (!fs::exists(printed) || fs::file_size(printed) == 0) {
    throw std::runtime_error("chromium printed nothing for " + html.string());
  }
  std::string bytes = readFile(printed);
  fixPdfDates(bytes, package_.contest);
  fs::remove(pdf);
  writeFile(pdf, bytes);
  fs::remove(printed);
  keepInCache(key, pdf);
}

// The file kept under `key`, put at `file`; false when there is none.
bool Statements::fromCache(const Cache::Key& key, const fs::path& file) const {
  std::optional<std::string> kept = cache_.find(key);
  return kept && cache_.copyOut(*kept, file.string());
}

// The file just made, kept under `key`. It may stay a link into the cache, so
// it is never written again in place: each tool writes a fresh file.
void Statements::keepInCache(const Cache::Key& key, const fs::path& file) const {
  if (cache_.enabled()) cache_.keep(key, cache_.keepFile(file.string()));
}

// A program of the machine as part of a key: the digest of the file the PATH
// gives and the version it reports (Chromium's file is only a launcher). Both
// are worked out once per installation of the file, known by its inode, size
// and times, which any change to it changes, and remembered in the cache:
// pandoc alone is too large to read on every rendering. A file changed in the
// last few seconds is worked out afresh each time, as a change within the
// same tick of the file system's clock would leave its times as they were;
// so is one that did not say its version.
const std::string& Statements::programIdentity(const std::string& program) {
  auto known = identities_.find(program);
  if (known != identities_.end()) return known->second;
  std::string file = fs::canonical(program).string();
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) throw std::runtime_error("cannot read " + file);
  Cache::Key key = cache_.key("machine program");
  key << file;
  for (long long part : {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
                         static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                         static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
                         static_cast<long long>(info.st_ctim.tv_nsec)}) {
    key << std::to_string(part);
  }
  bool settled = std::time(nullptr) - info.st_ctim.tv_sec > 2;
  std::optional<std::string> identity = settled ? cache_.find(key) : std::nullopt;
  if (!identity) {
    fs::path version = work_ / "version.out";
    Launch launch{{program, "--version"}, "", version.string(), (work_ / "tool.err").string(), toolLimits};
    launch.trusted = true;
    bool told = execute(launch).exitedCleanly();
    identity = fileDigest(file) + "\n" + (told ? readFile(version.string()) : "no version\n");
    fs::remove(version);
    if (settled && told) cache_.keep(key, *identity);
  }
  return identities_[program] = *identity;
}

void Statements::runTool(const std::vector<std::string>& command, const std::string& what) {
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
    part += ".part";
    fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing);
    fs::rename(part, target);
  }
}

}  // namespace judge
