#pragma once
// Checks that a text read back (pdftotext) holds the pieces in this order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline ::testing::AssertionResult HoldsInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        std::size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "'" << piece << "' missing after position " << at << " in:\n" << text;
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}
