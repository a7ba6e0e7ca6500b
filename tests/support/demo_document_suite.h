#pragma once
// A test suite whose tests share one demo document (the generator's default
// options), built once before the suite's first test and removed after its
// last. The test program links the demo document generator.
//
//   class MyTest : public testsupport::DemoDocumentSuite {};
//   TEST_F(MyTest, Opens) { PriceListDocument d; EXPECT_TRUE(d.open(Demo())); }

#include "demo_document/demo_document.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace testsupport {

class DemoDocumentSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDemoDir = new TempDir;
        BuildDemoDocument(DemoDocumentOptions(), Demo());
    }
    static void TearDownTestSuite()
    {
        delete sDemoDir;
        sDemoDir = nullptr;
    }
    static QString Demo() { return sDemoDir->file(QStringLiteral("demo.kvg")); }

private:
    static inline TempDir* sDemoDir = nullptr;
};

} // namespace testsupport
