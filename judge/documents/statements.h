// The problems' statements rendered: web pages and a PDF booklet for
// contestants (`statements`, `run`), and each problem's LaTeX and PDF for an
// export. pandoc makes the pages (MathML for the mathematics) and the LaTeX,
// headless Chromium prints the PDFs.
//
// Every file pandoc or Chromium makes, and the samples' answers, are kept in
// the package tool's cache by the content of what they are made from: a
// rendering of unchanged statements runs neither, nor the reference, and
// gives the same bytes as the last.
#pragma once

#include "documents/statement.h"
#include "judging/cache.h"
#include "package/manifest.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace judge {

class Statements {
 public:
  // Finds pandoc and Chromium, or says how to install them. What is made is
  // kept in `cache` and taken from it (nothing when it is off).
  Statements(const Package& package, const std::string& workDir, const Cache& cache);

  // A page per named problem (every problem when none is named), index.html
  // and booklet.pdf, into outDir; nothing is written when a statement fails.
  void render(const std::vector<std::string>& names, const std::filesystem::path& outDir);

  // One problem for the problem package format: the LaTeX body of its
  // statement, starting with \problemname{Title} (the judging system puts
  // the samples in), and a PDF of its page at `pdf`.
  std::string latex(const Problem& problem);
  void printPage(const Problem& problem, const std::filesystem::path& pdf);

  // The problem's title, the first line of its statement.
  std::string title(const Problem& problem);

 private:
  struct Page;
  Page page(const Problem& problem, SampleView view);
  std::map<std::string, std::string> values(const Problem& problem) const;
  std::vector<Sample> samples(const Problem& problem) const;
  std::optional<Cache::Key> samplesKey(const Problem& problem) const;
  std::string problemTable(const std::vector<Page>& pages, bool links) const;
  void toHtml(const std::string& markdown, const std::string& file, const std::string& title);
  void printPdf(const std::filesystem::path& html, const std::filesystem::path& pdf);
  void runTool(const std::vector<std::string>& command, const std::string& what);
  bool fromCache(const Cache::Key& key, const std::filesystem::path& file) const;
  void keepInCache(const Cache::Key& key, const std::filesystem::path& file) const;
  const std::string& programIdentity(const std::string& program);
  void publish(const std::filesystem::path& outDir);
  std::string contestTitle() const;
  std::string dateLine() const;
  std::string fontFiles();

  const Package& package_;
  std::filesystem::path work_;
  std::string pandoc_, chromium_;
  const Cache& cache_;
  std::map<std::string, std::string> identities_;  // programIdentity's, by program
  std::string fonts_;                               // fontFiles(): what the PDFs are printed with
};

}  // namespace judge
