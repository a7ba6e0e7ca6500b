/*
 * Checks that the available physical memory is reported as a positive byte count.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

TEST(SystemInfo, AvailableMemoryIsFound)
{
    EXPECT_GT(AvailablePhysicalMemoryBytes(), 0u);
}
