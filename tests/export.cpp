// Placeholder: the export's tests come here.
#include <gtest/gtest.h>
