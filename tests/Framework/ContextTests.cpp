/*
 * Checks how context records compare, hash and print themselves. The sample records below combine
 * plain values, a shared service and a nested record, because these are treated differently:
 * values and nested records count by content, services by which object they are.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/RootNode.h"

using namespace Tolvix::Framework::Context;

namespace ContextTestTypes {
class IService {
public:
    virtual ~IService() = default;
};
class Service final : public IService {};
} // namespace ContextTestTypes
// The name belongs to the interface. Sample holds its service through IService, so the text form
// shows this name and not that of the concrete class.
ZUZEZ_TYPE_NAME(ContextTestTypes::IService, "Tests.IService");

namespace {
using ContextTestTypes::IService;
using ContextTestTypes::Service;

struct Inner final : Record<Inner> {
    int Value;
    explicit Inner(int value) : Value(value) {}
    ZUZEZ_RECORD("Inner", Value)
};

struct Sample final : Record<Sample> {
    std::shared_ptr<IService> Service;
    std::string Name;
    bool Flag;
    std::shared_ptr<const Inner> Nested;
    Sample(std::shared_ptr<IService> service, std::string name, bool flag, std::shared_ptr<const Inner> nested)
        : Service(std::move(service)), Name(std::move(name)), Flag(flag), Nested(std::move(nested)) {}
    // The members are printed in the order in which they are listed here.
    ZUZEZ_RECORD("Sample", Service, Name, Flag, Nested)
};

struct OtherEmpty final : Record<OtherEmpty> {
    ZUZEZ_RECORD("OtherEmpty")
};
} // namespace

TEST(ContextRecordTest, EqualityIsByValueWithServicesByIdentity) {
    auto service = std::make_shared<Service>();
    Sample a(service, "x", true, std::make_shared<Inner>(1));
    Sample b(service, "x", true, std::make_shared<Inner>(1)); // nested records compare by value
    // Differs from a only in being given another Service object, which is enough to make the two
    // unequal.
    Sample other(std::make_shared<Service>(), "x", true, std::make_shared<Inner>(1));
    Sample renamed(service, "y", true, std::make_shared<Inner>(1));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Sample>{}(a), std::hash<Sample>{}(b));
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a == renamed);
    // a and b are equal and hash alike, so the set keeps one of them beside renamed.
    EXPECT_EQ((std::unordered_set<Sample>{a, b, renamed}).size(), 2u);
}

TEST(ContextRecordTest, RecordsOfDifferentTypesNeverEqualAndNullEqualsOnlyNull) {
    EXPECT_FALSE(*EmptyContext::Instance() == OtherEmpty());
    EXPECT_FALSE(OtherEmpty() == *EmptyContext::Instance());
    // The copy has its own address, so its equality can't come from comparing pointers.
    EmptyContext copy(*EmptyContext::Instance());
    EXPECT_NE(&copy, EmptyContext::Instance().get());
    EXPECT_EQ(copy, *EmptyContext::Instance());
    std::shared_ptr<const EmptyContext> none;
    // Two null contexts are equal even when their pointer types differ.
    EXPECT_TRUE(ContextEquals(none, std::shared_ptr<const OtherEmpty>()));
    EXPECT_FALSE(ContextEquals(none, EmptyContext::Instance()));
}

TEST(ContextRecordTest, TextFormNamesMembersInDeclarationOrder) {
    Sample full(std::make_shared<Service>(), "x", false, std::make_shared<Inner>(3));
    EXPECT_EQ(full.ToString(),
              "Sample { Service = Tests.IService, Name = x, Flag = False, Nested = Inner { Value = 3 } }");
    Sample empty(nullptr, "", true, nullptr);
    // A null member leaves its place blank, which explains the two spaces before the closing
    // brace.
    EXPECT_EQ(empty.ToString(), "Sample { Service = , Name = , Flag = True, Nested =  }");
    EXPECT_EQ(Tolvix::Framework::Nodes::RootNodeNoContext().ToString(), "NoContext { }");
    EXPECT_EQ(EmptyContext::Instance()->ToString(), "EmptyContext { }");
}
