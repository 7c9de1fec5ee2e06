#pragma once
// Reading prepared pages back in the engine's tests: the texts a page
// holds, by object name or in order.
#include <string>
#include <vector>

#include "platform/pages/pages.h"

inline std::vector<const pages::TPageText*> TextsOf(const pages::TPreparedPage& page) {
    std::vector<const pages::TPageText*> out;
    for (const auto& o : page.Objects)
        if (auto* t = std::get_if<pages::TPageText>(&o)) out.push_back(t);
    return out;
}

// The texts of the objects of that name, in page order.
inline std::vector<std::string> TextsNamed(const pages::TPreparedPages& pages, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& p : pages.Pages)
        for (auto* t : TextsOf(p))
            if (t->Name == name) out.push_back(t->Text);
    return out;
}

inline std::vector<const pages::TPageText*> TextsNamed(const pages::TPreparedPage& page, const std::string& name) {
    std::vector<const pages::TPageText*> out;
    for (auto* t : TextsOf(page))
        if (t->Name == name) out.push_back(t);
    return out;
}

// The first text of that name on the page, or null.
inline const pages::TPageText* TextNamed(const pages::TPreparedPage& page, const std::string& name) {
    for (auto* t : TextsOf(page))
        if (t->Name == name) return t;
    return nullptr;
}
