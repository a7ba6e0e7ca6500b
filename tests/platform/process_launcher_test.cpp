#include "platform/process_launcher.h"

#include <gtest/gtest.h>

TEST(ProcessLauncher, DocumentUrls)
{
    EXPECT_EQ(DocumentUrl("/data/hilfe.pdf"), QUrl::fromLocalFile("/data/hilfe.pdf"));
    // A name with "#" or "?" stays a file name, never a fragment or query.
    EXPECT_EQ(DocumentUrl("/data/a#b?.pdf").toLocalFile(), "/data/a#b?.pdf");
    EXPECT_EQ(DocumentUrl("HTTPS://example.com/x?y=1"), QUrl("https://example.com/x?y=1"));
    EXPECT_EQ(DocumentUrl("mailto:info@example.com").scheme(), "mailto");
}
