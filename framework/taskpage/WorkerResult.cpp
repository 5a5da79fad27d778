#include <framework/WorkerResult.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Posted {
    HWND page;
    WorkerResultBox* box;
};

// The results of this binary's pages that were posted and not yet taken. A result left
// here by a post that slipped in while its window was going is freed by the next page
// that goes, or when the binary unloads.
class PostedResults {
public:
    ~PostedResults() {
        for (const Posted& p : m_posted) delete p.box;
    }
    bool Post(HWND page, UINT message, WPARAM wParam, WorkerResultBox* box) {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (!page || !::IsWindow(page)) return false;
        if (!::PostMessageA(page, message, wParam, reinterpret_cast<LPARAM>(box))) return false;
        m_posted.push_back({page, box});
        return true;
    }
    WorkerResultBox* Take(LPARAM lParam) {
        const std::lock_guard<std::mutex> lock(m_lock);
        const auto it = std::find_if(m_posted.begin(), m_posted.end(), [&](const Posted& p) {
            return reinterpret_cast<LPARAM>(p.box) == lParam;
        });
        if (it == m_posted.end()) return nullptr;
        WorkerResultBox* box = it->box;
        m_posted.erase(it);
        return box;
    }
    void Free(HWND page) {
        std::vector<WorkerResultBox*> gone;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            auto keep = std::partition(m_posted.begin(), m_posted.end(), [&](const Posted& p) {
                return p.page != page && ::IsWindow(p.page);
            });
            for (auto it = keep; it != m_posted.end(); ++it) gone.push_back(it->box);
            m_posted.erase(keep, m_posted.end());
        }
        // Outside the lock: a result's destructor may be anything.
        for (WorkerResultBox* box : gone) delete box;
    }

private:
    std::mutex m_lock;
    std::vector<Posted> m_posted;
};

PostedResults& Results() {
    static PostedResults results;
    return results;
}

}  // namespace

bool worker_result::Post(HWND page, UINT message, WPARAM wParam, WorkerResultBox* box) {
    return Results().Post(page, message, wParam, box);
}

WorkerResultBox* worker_result::Take(LPARAM lParam) { return Results().Take(lParam); }

void FreeWorkerResults(HWND page) { Results().Free(page); }
