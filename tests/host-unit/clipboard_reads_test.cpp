#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/clipboard_reads.hpp"

namespace quillo::fw {
namespace {

using std::chrono::milliseconds;

const ReadClock::time_point kStart{};
constexpr std::size_t kBound = 16;

TEST(PlanClipboardRead, SharesAReadOnlyWithARequestThatSawNoNewOwner) {
  struct Case {
    const char* name;
    std::optional<ReadStamp> latest;
    std::optional<std::uint64_t> owner_changes;  // counted by the request
    std::size_t max_bytes;
    milliseconds at;  // after kStart
    ReadPlan plan;
  };
  const ReadClock::time_point deadline = kStart + milliseconds(2000);
  const ReadStamp asking{3, kBound, deadline, ReadPhase::Asking};
  const ReadStamp running_out{3, kBound, deadline, ReadPhase::RunningOut};
  const ReadStamp ended{3, kBound, deadline, ReadPhase::Ended};
  const ReadStamp uncounted{std::nullopt, kBound, deadline, ReadPhase::RunningOut};
  const Case cases[] = {
      {"the first request", std::nullopt, 3, kBound, milliseconds(0), ReadPlan::ReadAfresh},
      {"a read on its way", asking, 3, kBound, milliseconds(500), ReadPlan::Join},
      {"a read just before its deadline", asking, 3, kBound, milliseconds(1999), ReadPlan::Join},
      {"a read at its deadline gives up", asking, 3, kBound, milliseconds(2000), ReadPlan::ReadAfresh},
      {"a read whose transfer runs out", running_out, 3, kBound, milliseconds(500), ReadPlan::TakeKept},
      {"long after the deadline, while the transfer runs out", running_out, 3, kBound, milliseconds(20000),
       ReadPlan::TakeKept},
      {"a failed read or an ended transfer", ended, 3, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a copy since the read asked", running_out, 4, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a copy since the read on its way asked", asking, 4, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a request that cannot count", running_out, std::nullopt, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that could not count", uncounted, std::nullopt, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that could not count, asked by one that can", uncounted, 3, kBound, milliseconds(500),
       ReadPlan::ReadAfresh},
      {"another bound", running_out, 3, kBound * 2, milliseconds(500), ReadPlan::ReadAfresh},
      {"another bound on its way", asking, 3, kBound / 2, milliseconds(500), ReadPlan::ReadAfresh},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan_clipboard_read(c.latest ? &*c.latest : nullptr, c.owner_changes, c.max_bytes, kStart + c.at), c.plan)
        << c.name;
  }
}

// Requests against ClipboardReads, with the owner changes the display told so far.
class ClipboardReadsTest : public testing::Test {
 protected:
  struct Request {
    std::shared_ptr<ClipboardRead> read;  // the read this request must make, or null
    std::shared_ptr<std::vector<Result<ClipboardText>>> answers =
        std::make_shared<std::vector<Result<ClipboardText>>>();
  };

  Request ask(milliseconds at, std::size_t max_bytes = kBound) {
    Request request;
    request.read =
        reads_.ask([this] { return owner_changes_; }, max_bytes, kStart + at,
                   [answers = request.answers](const Result<ClipboardText>& text) { answers->push_back(text); });
    return request;
  }

  static std::vector<std::string> texts(const Request& request) {
    std::vector<std::string> seen;
    for (const Result<ClipboardText>& answer : *request.answers)
      seen.push_back(answer ? answer.value().text : answer.error());
    return seen;
  }

  std::optional<std::uint64_t> owner_changes_ = 0;
  ClipboardReads reads_{milliseconds(2000)};
};

TEST_F(ClipboardReadsTest, ARequestWhileATransferRunsOutTakesItsTextUntilTheTransferEnds) {
  const Request first = ask(milliseconds(0));
  ASSERT_TRUE(first.read);
  reads_.answered(first.read, ClipboardText{"the beginning", true});
  EXPECT_EQ(texts(first), std::vector<std::string>{"the beginning"});

  const Request during = ask(milliseconds(5000));
  EXPECT_FALSE(during.read) << "a read of its own would wait behind the transfer";
  ASSERT_EQ(during.answers->size(), 1U);
  EXPECT_EQ(during.answers->front().value(), (ClipboardText{"the beginning", true}));

  reads_.transfer_ended(first.read);
  const Request after = ask(milliseconds(6000));
  EXPECT_TRUE(after.read) << "once the owner is free again, it is asked afresh";
  EXPECT_TRUE(after.answers->empty());
}

TEST_F(ClipboardReadsTest, ACopySinceTheReadAskedIsReadAfresh) {
  const Request first = ask(milliseconds(0));
  reads_.answered(first.read, ClipboardText{"old text", true});
  owner_changes_ = 1;
  const Request after_copy = ask(milliseconds(100));
  ASSERT_TRUE(after_copy.read);
  EXPECT_TRUE(after_copy.answers->empty());
  // The older read's transfer ending leaves the newer read alone.
  reads_.transfer_ended(first.read);
  reads_.answered(after_copy.read, ClipboardText{"new text", false});
  EXPECT_EQ(texts(after_copy), std::vector<std::string>{"new text"});
  EXPECT_EQ(texts(ask(milliseconds(200))), std::vector<std::string>{"new text"});
}

TEST_F(ClipboardReadsTest, AFailureOrATimeOutIsNeverKept) {
  const Request first = ask(milliseconds(0));
  reads_.answered(first.read, fail("the clipboard did not answer in time"));
  const Request next = ask(milliseconds(100));
  EXPECT_TRUE(next.read);
  EXPECT_TRUE(next.answers->empty());
}

TEST_F(ClipboardReadsTest, RequestsJoinAReadOnItsWayAndEachWaitsItsWholeTimeLimit) {
  const Request first = ask(milliseconds(0));
  ASSERT_TRUE(first.read);
  EXPECT_EQ(first.read->deadline.load(), kStart + milliseconds(2000));
  const Request joined = ask(milliseconds(1500));
  EXPECT_FALSE(joined.read);
  EXPECT_EQ(first.read->deadline.load(), kStart + milliseconds(3500));
  // A request that joins earlier than the last one does not move the deadline back.
  const Request earlier = ask(milliseconds(1000));
  EXPECT_FALSE(earlier.read);
  EXPECT_EQ(first.read->deadline.load(), kStart + milliseconds(3500));

  reads_.answered(first.read, ClipboardText{"shared", false});
  for (const Request* request : {&first, &joined, &earlier}) {
    EXPECT_EQ(texts(*request), std::vector<std::string>{"shared"});
  }
}

TEST_F(ClipboardReadsTest, AReadReplacedByANewerOneIsNotKept) {
  const Request old_owner = ask(milliseconds(0));
  owner_changes_ = 1;
  const Request new_owner = ask(milliseconds(100));
  ASSERT_TRUE(new_owner.read);
  // The old owner answers late: its waiter gets it, but it answers no later request.
  reads_.answered(old_owner.read, ClipboardText{"old text", true});
  EXPECT_EQ(texts(old_owner), std::vector<std::string>{"old text"});
  const Request later = ask(milliseconds(200));
  EXPECT_FALSE(later.read) << "it joins the new owner's read";
  EXPECT_TRUE(later.answers->empty());
  reads_.answered(new_owner.read, ClipboardText{"new text", false});
  EXPECT_EQ(texts(later), std::vector<std::string>{"new text"});
}

TEST_F(ClipboardReadsTest, WithoutOwnerNoticesEveryRequestReads) {
  owner_changes_ = std::nullopt;
  const Request first = ask(milliseconds(0));
  EXPECT_TRUE(ask(milliseconds(100)).read) << "no read on its way is joined";
  reads_.answered(first.read, ClipboardText{"text", true});
  EXPECT_TRUE(ask(milliseconds(200)).read) << "no running-out read is taken";
}

}  // namespace
}  // namespace quillo::fw
