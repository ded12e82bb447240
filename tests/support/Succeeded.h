#pragma once
// A Result as a test assertion: ASSERT_TRUE(succeeded(store.save(level))) fails with the reason.

#include "runtime/Result.h"

#include <gtest/gtest.h>

namespace gh {

template <class T>::testing::AssertionResult succeeded(const Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error();
}

} // namespace gh
