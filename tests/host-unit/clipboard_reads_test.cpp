/*
 * Pins how clipboard requests share reads, first through plan_clipboard_read and then through
 * ClipboardReads, which keeps the state between requests. A request starts a read of its own,
 * joins one on its way, or takes the text kept from one. Whoever carries out a read then reports
 * answered() and, for each transfer, transfer_ended(), and those calls decide what waiting
 * requests receive and what later ones may share. The tests pass in the time and the count of
 * owner changes, so nothing waits or touches a real clipboard.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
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

// Sharing needs an owner-change count that both sides know and that is equal, plus the same byte
// bound; the phase then decides. Asking is joined, RunningOut gives its kept text, and Ended is
// reused only if it holds a text and the request allows SameOwner. Two missing counts do not match
// each other.
TEST(PlanClipboardRead, SharesAReadOnlyWithARequestThatSawNoNewOwner) {
  struct Case {
    const char* name;
    std::optional<ReadStamp> latest;
    std::optional<std::uint64_t> owner_changes;  // counted by the request
    std::size_t max_bytes;
    milliseconds at;  // after kStart
    ReadPlan plan;
    ClipboardReuse reuse = ClipboardReuse::Never;
  };
  // Two seconds after kStart. The deadline itself already counts as passed: 1999 ms still joins,
  // 2000 ms joins and asks once more, unless the read already has kMaxTransfersPerRead transfers.
  const ReadClock::time_point deadline = kStart + milliseconds(2000);
  // The fields after the deadline are the phase, the transfers still open and whether a text is
  // kept, so a finished read and a failed one both show 0 transfers and differ only in the last
  // field.
  const ReadStamp asking{3, kBound, deadline, ReadPhase::Asking, 1, false};
  const ReadStamp asked_twice{3, kBound, deadline, ReadPhase::Asking, kMaxTransfersPerRead, false};
  const ReadStamp running_out{3, kBound, deadline, ReadPhase::RunningOut, 1, true};
  const ReadStamp ended{3, kBound, deadline, ReadPhase::Ended, 0, false};
  const ReadStamp read{3, kBound, deadline, ReadPhase::Ended, 0, true};
  const ReadStamp uncounted{std::nullopt, kBound, deadline, ReadPhase::RunningOut, 1, true};
  const ReadStamp uncounted_read{std::nullopt, kBound, deadline, ReadPhase::Ended, 0, true};
  constexpr ClipboardReuse kSameOwner = ClipboardReuse::SameOwner;
  const Case cases[] = {
      {"the first request", std::nullopt, 3, kBound, milliseconds(0), ReadPlan::ReadAfresh},
      {"a read on its way", asking, 3, kBound, milliseconds(500), ReadPlan::Join},
      {"a read just before its deadline", asking, 3, kBound, milliseconds(1999), ReadPlan::Join},
      {"a read unanswered for a whole time limit is asked once more", asking, 3, kBound, milliseconds(2000),
       ReadPlan::JoinAndAskAgain},
      {"long unanswered", asking, 3, kBound, milliseconds(29000), ReadPlan::JoinAndAskAgain},
      {"unanswered, and already asked once more", asked_twice, 3, kBound, milliseconds(2000), ReadPlan::Join},
      {"asked once more, on its way", asked_twice, 3, kBound, milliseconds(500), ReadPlan::Join},
      {"a read whose transfer runs out", running_out, 3, kBound, milliseconds(500), ReadPlan::TakeKept},
      {"long after the deadline, while the transfer runs out", running_out, 3, kBound, milliseconds(20000),
       ReadPlan::TakeKept},
      {"a failed read or an ended transfer", ended, 3, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a copy since the read asked", running_out, 4, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a copy since the read on its way asked", asking, 4, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a copy since the unanswered read asked", asked_twice, 4, kBound, milliseconds(5000), ReadPlan::ReadAfresh},
      {"a request that cannot count", running_out, std::nullopt, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that could not count", uncounted, std::nullopt, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that could not count, asked by one that can", uncounted, 3, kBound, milliseconds(500),
       ReadPlan::ReadAfresh},
      {"another bound", running_out, 3, kBound * 2, milliseconds(500), ReadPlan::ReadAfresh},
      {"another bound on its way", asking, 3, kBound / 2, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that is over", read, 3, kBound, milliseconds(500), ReadPlan::ReadAfresh},
      {"a read that is over, for one that may reuse it", read, 3, kBound, milliseconds(60000), ReadPlan::TakeKept,
       kSameOwner},
      {"a failed read, for one that may reuse it", ended, 3, kBound, milliseconds(500), ReadPlan::ReadAfresh,
       kSameOwner},
      {"a read of an earlier owner, for one that may reuse it", read, 4, kBound, milliseconds(500),
       ReadPlan::ReadAfresh, kSameOwner},
      {"a read that could not count, for one that may reuse it", uncounted_read, std::nullopt, kBound,
       milliseconds(500), ReadPlan::ReadAfresh, kSameOwner},
      {"a read on its way, for one that may reuse it", asking, 3, kBound, milliseconds(500), ReadPlan::Join,
       kSameOwner},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        plan_clipboard_read(c.latest ? &*c.latest : nullptr, c.owner_changes, c.max_bytes, kStart + c.at, c.reuse),
        c.plan)
        << c.name;
  }
}

// Requests against ClipboardReads, with the owner changes the display told so far.
class ClipboardReadsTest : public testing::Test {
 protected:
  // What one call to ask() gave back, together with the answers received so far; requests that
  // share a read still collect their answers separately.
  struct Request {
    std::shared_ptr<ClipboardRead> read;  // the read this request must make, or null
    // Shared with the callback, which may run long after ask() returned and after this Request was
    // moved into a vector.
    std::shared_ptr<std::vector<Result<ClipboardText>>> answers =
        std::make_shared<std::vector<Result<ClipboardText>>>();
  };

  // A non-null read means the caller has to carry out a read, or repeat the request for one on its
  // way. Null means that the request joined a read or was answered from a kept text, in which case
  // the callback has already run before this returns.
  Request ask(milliseconds at, std::size_t max_bytes = kBound, ClipboardReuse reuse = ClipboardReuse::Never) {
    Request request;
    request.read =
        reads_.ask([this] { return owner_changes_; }, max_bytes, kStart + at, reuse,
                   [answers = request.answers](const Result<ClipboardText>& text) { answers->push_back(text); });
    return request;
  }

  static std::vector<std::string> texts(const Request& request) {
    std::vector<std::string> seen;
    for (const Result<ClipboardText>& answer : *request.answers)
      seen.push_back(answer ? answer.value().text : answer.error());
    return seen;
  }

  // Empty stands for a display that gives no owner-change notices.
  std::optional<std::uint64_t> owner_changes_ = 0;
  ClipboardReads reads_{milliseconds(2000)};
};

TEST_F(ClipboardReadsTest, ARequestWhileATransferRunsOutTakesItsTextUntilTheTransferEnds) {
  const Request first = ask(milliseconds(0));
  ASSERT_TRUE(first.read);
  // answered() delivers the text while the transfer goes on, and from here until transfer_ended()
  // the text is kept for other requests.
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

TEST_F(ClipboardReadsTest, AReadThatIsOverAnswersOnlyARequestThatMayReuseIt) {
  const Request first = ask(milliseconds(0));
  reads_.answered(first.read, ClipboardText{"the text", true});
  reads_.transfer_ended(first.read);
  // Asked before the plain request below, since that one starts a new read, which takes the place
  // of the kept one.
  const Request reusing = ask(milliseconds(5000), kBound, ClipboardReuse::SameOwner);
  EXPECT_FALSE(reusing.read);
  EXPECT_EQ(texts(reusing), std::vector<std::string>{"the text"});
  EXPECT_TRUE(ask(milliseconds(5000)).read) << "a capture asks the owner again";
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
  // Answered without a new read, because no transfer_ended() has come for the newer read.
  EXPECT_EQ(texts(ask(milliseconds(200))), std::vector<std::string>{"new text"});
}

TEST_F(ClipboardReadsTest, AFailureIsNeverKept) {
  const Request first = ask(milliseconds(0));
  reads_.answered(first.read, fail(kClipboardHoldsNoText));
  EXPECT_EQ(texts(first), std::vector<std::string>{kClipboardHoldsNoText});
  // transfer_ended() was not called, so it is the failure itself and not the end of the transfer
  // that forces a new read.
  const Request next = ask(milliseconds(100));
  EXPECT_TRUE(next.read);
  EXPECT_TRUE(next.answers->empty());
}

TEST_F(ClipboardReadsTest, RequestsJoinAReadOnItsWayUntilTheOwnerHadAWholeTimeLimit) {
  const Request first = ask(milliseconds(0));
  ASSERT_TRUE(first.read);
  const Request joined = ask(milliseconds(1500));
  EXPECT_FALSE(joined.read);
  // Joining does not put asking again off: a watcher joining over and over would keep a
  // dropped request open for good.
  const Request last = ask(milliseconds(1999));
  EXPECT_FALSE(last.read);
  // The time limit runs from the first request at 0, not from the join at 1999. The same read
  // comes back, which tells the caller to ask the owner again for it.
  EXPECT_EQ(ask(milliseconds(2000)).read, first.read);

  reads_.answered(first.read, ClipboardText{"shared", false});
  for (const Request* request : {&first, &joined, &last}) {
    EXPECT_EQ(texts(*request), std::vector<std::string>{"shared"});
  }
}

TEST_F(ClipboardReadsTest, AnOwnerThatDroppedTheRequestIsAskedOnceMoreAndEitherAnswerServesAll) {
  for (const bool first_answers : {false, true}) {
    SCOPED_TRACE(first_answers ? "the first request is answered late" : "the second request is answered");
    // The round before leaves an unanswered read open from its last ask; a new owner count keeps
    // this round from joining it, so first.read is set.
    ++*owner_changes_;
    const Request first = ask(milliseconds(0));
    ASSERT_TRUE(first.read);
    const Request again = ask(milliseconds(2500));
    ASSERT_EQ(again.read, first.read) << "the same read asks the owner once more";
    const Request joined = ask(milliseconds(3000));
    EXPECT_FALSE(joined.read);

    reads_.answered(first.read, ClipboardText{first_answers ? "late" : "again", false});
    // The second answer finds the read already answered, so it must change neither the waiting
    // requests nor the kept text.
    reads_.answered(first.read, ClipboardText{"the other", false});
    const std::string answer = first_answers ? "late" : "again";
    for (const Request* request : {&first, &again, &joined}) {
      EXPECT_EQ(texts(*request), std::vector<std::string>{answer});
    }
    // Until both requests are over, the owner may still be busy with one of them.
    reads_.transfer_ended(first.read);
    // Two transfers were opened, so the text stays available after one transfer_ended() and is
    // given up after the second.
    EXPECT_EQ(texts(ask(milliseconds(3100))), std::vector<std::string>{answer});
    reads_.transfer_ended(first.read);
    EXPECT_TRUE(ask(milliseconds(3200)).read);
  }
}

// Open transfers count down from 2: the first transfer_ended() leaves one that could still bring
// the text, and the second leaves none, so the waiting requests fail together with the time-out
// message.
TEST_F(ClipboardReadsTest, ASilentOwnerIsAskedTwiceAtMostAndTheReadFailsOnceBothAreGivenUp) {
  const Request first = ask(milliseconds(0));
  const Request again = ask(milliseconds(2000));
  ASSERT_TRUE(again.read);
  std::vector<Request> later;
  for (const int at : {4000, 7000, 20000}) {
    later.push_back(ask(milliseconds(at)));
    EXPECT_FALSE(later.back().read) << "no third request of a silent owner, at " << at;
  }
  reads_.transfer_ended(first.read);
  EXPECT_TRUE(first.answers->empty()) << "the other request may still be answered";
  reads_.transfer_ended(first.read);
  // Pointers into later are taken after the loop, once the vector no longer grows and moves its
  // elements.
  for (const Request* request : std::initializer_list<const Request*>{&first, &again, &later.front(), &later.back()}) {
    EXPECT_EQ(texts(*request), std::vector<std::string>{"the clipboard did not answer in time"});
  }
  const Request next = ask(milliseconds(30000));
  EXPECT_TRUE(next.read) << "a failure is not kept";
  EXPECT_TRUE(next.answers->empty());
}

TEST_F(ClipboardReadsTest, AReadReplacedByANewerOneIsNotKept) {
  const Request old_owner = ask(milliseconds(0));
  owner_changes_ = 1;
  const Request new_owner = ask(milliseconds(100));
  ASSERT_TRUE(new_owner.read);
  // The old owner answers late: its waiter gets it, but it answers no later request.
  reads_.answered(old_owner.read, ClipboardText{"old text", true});
  EXPECT_EQ(texts(old_owner), std::vector<std::string>{"old text"});
  // The replaced read already has a text and a running transfer, yet this request must go to the
  // read with the current owner count and wait for it.
  const Request later = ask(milliseconds(200));
  EXPECT_FALSE(later.read) << "it joins the new owner's read";
  EXPECT_TRUE(later.answers->empty());
  reads_.answered(new_owner.read, ClipboardText{"new text", false});
  EXPECT_EQ(texts(later), std::vector<std::string>{"new text"});
}

// With no count, the owner may have changed unnoticed between two requests, so sharing could hand
// out outdated text; a read on its way and one running out both lead to a new read.
TEST_F(ClipboardReadsTest, WithoutOwnerNoticesEveryRequestReads) {
  owner_changes_ = std::nullopt;
  const Request first = ask(milliseconds(0));
  EXPECT_TRUE(ask(milliseconds(100)).read) << "no read on its way is joined";
  reads_.answered(first.read, ClipboardText{"text", true});
  EXPECT_TRUE(ask(milliseconds(200)).read) << "no running-out read is taken";
}

}  // namespace
}  // namespace quillo::fw
