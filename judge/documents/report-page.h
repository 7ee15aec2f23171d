// The run's report as one web page, report.html beside the published tests:
// an overview of the problems, then per problem its matrix (a cell per run,
// coloured by its verdict, its time, memory and reason on hover), a chart
// of each solution's time per test against the limits, what each test
// catches, the bounds and the wide tests. The page holds everything it shows:
// no script, no font, no address outside the output folder.
#pragma once

#include "judging/results.h"
#include "package/manifest.h"

#include <string>
#include <vector>

namespace judge {

// The page for the problems (in the package's order) and their results, one
// per problem; `statements`: the run renders the statements into
// statements/ beside the page, so the page links to them.
std::string reportPage(const std::vector<Problem>& problems, const std::vector<ProblemResult>& results,
                       double seconds, bool statements);

void writeReportPage(const std::string& path, const std::vector<Problem>& problems,
                     const std::vector<ProblemResult>& results, double seconds, bool statements);

}  // namespace judge
