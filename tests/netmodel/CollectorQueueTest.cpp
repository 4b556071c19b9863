// The collector queue: batches taken by exchanging queues, an empty queue
// left alone, clearing, the kind only a label, and several producers with
// one worker losing and doubling nothing.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

IdCollectItem Item(int32_t objNo)
{
    IdCollectItem item;
    item.id = "ID" + std::to_string(objNo);
    item.typ = 2;
    item.objNo = objNo;
    return item;
}

std::vector<int32_t> Numbers(const CCollectorList& list)
{
    std::vector<int32_t> numbers;
    for (const IdCollectItem& item : list)
        numbers.push_back(item.objNo);
    return numbers;
}

TEST(CollectorQueue, SwapOutOfAnEmptyQueueGivesZeroAndChangesNothing)
{
    CCollectorQueue queue(5, IDQUEUE_NOFLDIDS);
    auto local = std::make_unique<CCollectorList>();
    local->push_back(Item(9));
    const CCollectorList* before = local.get();
    EXPECT_EQ(queue.SwapOut(local), 0);
    EXPECT_EQ(local.get(), before);
    EXPECT_EQ(Numbers(*local), std::vector<int32_t>{9});
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(CollectorQueue, SwapOutHandsOverTheBatchAndKeepsTheCallersQueue)
{
    CCollectorQueue queue(5, IDQUEUE_NOFLDIDS);
    for (int32_t i = 1; i <= 3; ++i)
        queue.Push(Item(i));
    auto local = std::make_unique<CCollectorList>();
    const CCollectorList* given = local.get();
    ASSERT_EQ(queue.SwapOut(local), 1);
    EXPECT_EQ(Numbers(*local), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(local->front().id, "ID1");
    EXPECT_NE(local.get(), given);
    // The held queue is now the caller's empty one: the next push goes in
    // there, and a second exchange without a push gives nothing.
    EXPECT_EQ(queue.Size(), 0u);
    auto second = std::make_unique<CCollectorList>();
    EXPECT_EQ(queue.SwapOut(second), 0);
    queue.Push(Item(4));
    ASSERT_EQ(queue.SwapOut(second), 1);
    EXPECT_EQ(second.get(), given);
    EXPECT_EQ(Numbers(*second), std::vector<int32_t>{4});
}

TEST(CollectorQueue, ClearDropsEveryItem)
{
    CCollectorQueue queue(6, IDQUEUE_LOCALIDS);
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    for (int32_t i = 0; i < 5000; ++i)
        queue.Push(Item(i));
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    auto local = std::make_unique<CCollectorList>();
    EXPECT_EQ(queue.SwapOut(local), 0);
    queue.Push(Item(1));
    EXPECT_EQ(queue.Size(), 1u);
}

TEST(CollectorQueue, TheKindIsOnlyALabelForTheWorker)
{
    CCollectorQueue kind5(5, IDQUEUE_NOFLDIDS);
    CCollectorQueue kind4(17, IDQUEUE_ZOLVEXIDS);
    for (CCollectorQueue* queue : {&kind5, &kind4}) {
        queue->Push(Item(7));
        CCollectorList more{Item(8), Item(9)};
        queue->PushAll(more);
        EXPECT_TRUE(more.empty());
    }
    auto a = std::make_unique<CCollectorList>();
    auto b = std::make_unique<CCollectorList>();
    ASSERT_EQ(kind5.SwapOut(a), 1);
    ASSERT_EQ(kind4.SwapOut(b), 1);
    EXPECT_EQ(Numbers(*a), Numbers(*b));
    EXPECT_EQ(kind5.Kind(), IDQUEUE_NOFLDIDS);
    EXPECT_EQ(kind4.CritSect(), 17);
}

TEST(CollectorQueue, SeveralProducersAndOneWorkerLoseAndDoubleNothing)
{
    constexpr int kProducers = 4;
    constexpr int32_t kEach = 20000;
    CCollectorQueue queue(5, IDQUEUE_NOFLDIDS);
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int32_t i = 0; i < kEach; ++i)
                queue.Push(Item(p * kEach + i));
            --running;
        });
    std::vector<int32_t> taken;
    std::vector<int32_t> lastOfProducer(kProducers, -1);
    bool inOrder = true;
    auto local = std::make_unique<CCollectorList>();
    for (;;) {
        const bool done = running.load() == 0;
        if (queue.SwapOut(local)) {
            while (!local->empty()) {
                const int32_t n = local->front().objNo;
                local->pop_front();
                int32_t& last = lastOfProducer[size_t(n / kEach)];
                inOrder = inOrder && n > last;
                last = n;
                taken.push_back(n);
            }
        } else if (done) {
            break;
        } else {
            std::this_thread::yield();
        }
    }
    for (std::thread& t : producers)
        t.join();
    EXPECT_TRUE(inOrder) << "one producer's items come out in push order";
    ASSERT_EQ(taken.size(), size_t(kProducers * kEach));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(taken.front(), 0);
    EXPECT_EQ(taken.back(), kProducers * kEach - 1);
}

} // namespace
