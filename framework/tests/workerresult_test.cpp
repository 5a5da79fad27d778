// Results that a worker thread posts to a page: the page's handler takes each once, a
// post to a page that is gone fails, and what is still queued when the page window is
// destroyed is freed with it.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <framework/TaskDialogTmpl.h>
#include <framework/WorkerResult.h>

namespace {

constexpr UINT kDialog = 100;
constexpr UINT WM_RESULT = WM_PAGE_WORKER_FIRST;

// Counts the results that exist.
struct Result {
    static int alive;
    int value;
    explicit Result(int v) : value(v) { ++alive; }
    ~Result() { --alive; }
};
int Result::alive = 0;

class CWorkerPage : public CTaskDialogTmpl {
public:
    CWorkerPage() : CTaskDialogTmpl(kDialog, nullptr) { SetTaskId("Test.Worker"); }
    int taken = 0;
    int lastValue = 0;

protected:
    afx_msg LRESULT OnResult(WPARAM, LPARAM lParam) {
        const std::unique_ptr<Result> result = TakeWorkerResult<Result>(lParam);
        ++taken;
        lastValue = result ? result->value : -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWorkerPage, CTaskDialogTmpl)
    ON_MESSAGE(WM_RESULT, OnResult)
END_MESSAGE_MAP()

// Posts from a thread of its own, as a page's worker does; true when the post went.
bool PostFromWorker(HWND page, int value) {
    bool posted = false;
    std::thread worker(
        [&] { posted = PostWorkerResult(page, WM_RESULT, std::make_unique<Result>(value)); });
    worker.join();
    return posted;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class WorkerResults : public ::testing::Test {
protected:
    void SetUp() override {
        Result::alive = 0;
        ASSERT_TRUE(page_.CreatePage(kDialog, nullptr, "Software\\BrisvaneTest", FALSE));
    }
    void TearDown() override {
        if (page_.m_hWnd) page_.DestroyWindow();
    }
    CWorkerPage page_;
};

TEST_F(WorkerResults, ThePageTakesEachResultOnce) {
    ASSERT_TRUE(PostFromWorker(page_.m_hWnd, 7));
    ASSERT_TRUE(PostFromWorker(page_.m_hWnd, 8));
    EXPECT_EQ(Result::alive, 2);
    Pump();
    EXPECT_EQ(page_.taken, 2);
    EXPECT_EQ(page_.lastValue, 8);
    EXPECT_EQ(Result::alive, 0);
    page_.DestroyWindow();
    EXPECT_EQ(Result::alive, 0) << "nothing is freed twice";
}

TEST_F(WorkerResults, WhatIsStillQueuedWhenThePageWindowGoesIsFreed) {
    ASSERT_TRUE(PostFromWorker(page_.m_hWnd, 1));
    ASSERT_TRUE(PostFromWorker(page_.m_hWnd, 2));
    EXPECT_EQ(Result::alive, 2);
    page_.DestroyWindow();  // before the window thread saw the posts
    EXPECT_EQ(page_.taken, 0);
    EXPECT_EQ(Result::alive, 0);
    Pump();
    EXPECT_EQ(page_.taken, 0);
}

TEST_F(WorkerResults, APostToAPageThatIsGoneFailsAndFreesTheResult) {
    const HWND gone = page_.m_hWnd;
    page_.DestroyWindow();
    EXPECT_FALSE(PostFromWorker(gone, 3));
    EXPECT_FALSE(PostFromWorker(nullptr, 4));
    EXPECT_EQ(Result::alive, 0);
}

}  // namespace
