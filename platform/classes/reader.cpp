/*
 * Turns form resource text into live components in two stages. Parser reads the text by recursive
 * descent into a tree of TResObject and TResValue without touching a component; TReader then walks
 * that tree, creating children through the class registry and applying properties. Component
 * references are queued during the walk and resolved in Finish, because the component they name
 * may come later in the text. Dotted references to a root that is not registered wait in a
 * process-wide list until RegisterGlobalRoot. InitInheritedComponent shows the required order: one
 * reader, one Read for each resource of the class chain, then a single Finish.
 */
#include "platform/classes/reader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cstdlib>
#include <mutex>

#include "platform/classes/classinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace classes {

// ---------------------------------------------------------------- parsing

namespace {

// Holds views of the text and its name, not copies, so both must outlive the parser. p_ and line_
// move together: code that steps back must restore both, or later messages name the wrong line.
class Parser {
public:
    Parser(std::string_view text, std::string_view name) : s_(text), name_(name) {}

    // Reads one object from its keyword through its matching 'end'. The first word is ambiguous
    // until a ':' is seen: "object Button1: TButton" gives a name and a class, while "object
    // TButton" gives the class only and leaves the name empty.
    TResObject Object() {
        TLevel level(*this);
        SkipSpace();
        TResObject o;
        o.line = line_;
        std::string kw = Word();
        if (rtl::SameText(kw, "inherited")) o.inherited = true;
        else if (!rtl::SameText(kw, "object") && !rtl::SameText(kw, "inline")) Fail("'object' or 'inherited' expected");
        std::string first = Word();
        SkipSpace();
        if (Peek() == ':') {
            ++p_;
            o.name = first;
            o.className = Word();
        } else {
            o.className = first;
        }
        SkipSpace();
        if (Peek() == '[') {  // creation order index of inherited children
            while (p_ < s_.size() && s_[p_] != ']') ++p_;
            ++p_;
        }
        // Properties and children go into separate lists, so their order relative to each other in
        // the text is lost; ReadObject applies the properties first.
        while (true) {
            SkipSpace();
            if (p_ >= s_.size()) Fail("'end' expected");
            // Only the word itself tells a child from a property, and Object() wants to read its
            // keyword itself, so the position is rewound before recursing.
            std::size_t save = p_;
            int saveLine = line_;
            std::string w = Word();
            if (rtl::SameText(w, "end")) break;
            if (rtl::SameText(w, "object") || rtl::SameText(w, "inherited") || rtl::SameText(w, "inline")) {
                p_ = save;
                line_ = saveLine;
                o.children.push_back(Object());
                continue;
            }
            SkipSpace();
            if (Peek() != '=') Fail("'=' expected after " + w);
            ++p_;
            TResValue v = Value();
            o.props.emplace_back(w, std::move(v));
        }
        return o;
    }

    // Blanks and // comments may follow the last 'end'; a second object may not.
    void ExpectEnd() {
        SkipSpace();
        if (p_ < s_.size()) Fail("text after the last 'end'");
    }

private:
    // Objects within objects and values within lists and collections are
    // read by recursion: the nesting has a limit well below the stack's.
    static constexpr int kMaxNesting = 100;
    // Counts depth for Object() and Value() together, so a list inside a property of the outermost
    // object is already level 2 and its items level 3. The 100th level passes and the 101st fails.
    // The failing constructor throws before the increment and its destructor does not run, so the
    // count stays balanced.
    struct TLevel {
        explicit TLevel(Parser& parser) : p(parser) {
            if (p.depth_ == kMaxNesting) p.Fail("more than " + std::to_string(kMaxNesting) + " nested levels");
            ++p.depth_;
        }
        ~TLevel() { --p.depth_; }
        Parser& p;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw rtl::EReadError("Error reading " + std::string(name_) + " line " + std::to_string(line_) + ": " + what);
    }

    // Yields '\0' at the end of the text, which lets callers compare the next character without a
    // bounds check.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }

    // Treats every character up to code 32 as blank. A // comment stops in front of its newline,
    // so that the next turn of the loop counts the line.
    void SkipSpace() {
        while (p_ < s_.size()) {
            char c = s_[p_];
            if (c == '\n') { ++line_; ++p_; }
            else if (static_cast<unsigned char>(c) <= 32) ++p_;
            else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '/') {
                while (p_ < s_.size() && s_[p_] != '\n') ++p_;
            } else break;
        }
    }

    // The dot belongs to a word, so "Items.Strings" and "DtmX.QryY" arrive whole; SetProperty and
    // Finish split them later.
    static bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

    // Raises an error instead of returning an empty word. The set and collection loops in Value()
    // rely on this to stop at the end of the text.
    std::string Word() {
        SkipSpace();
        std::size_t b = p_;
        while (p_ < s_.size() && IdentChar(s_[p_])) ++p_;
        if (b == p_) Fail("a name expected");
        return std::string(s_.substr(b, p_ - b));
    }

    // Joins the pieces into one UTF-8 text: 'N'#243'mina' adds N, then the character with code
    // 243, then mina, giving Nómina.
    std::string StringLiteral() {
        // 'text' pieces, #nnn character codes and '+' between pieces.
        std::string out;
        while (true) {
            SkipSpace();
            char c = Peek();
            if (c == '\'') {
                ++p_;
                while (true) {
                    // A quoted piece cannot run over a line end; longer texts are written as
                    // several pieces joined by '+'.
                    if (p_ >= s_.size() || s_[p_] == '\n') Fail("unterminated text");
                    if (s_[p_] == '\'') {
                        // A doubled quote stands for one quote: 'it''s' reads as it's. It has to
                        // be tested before a quote is taken as the end of the piece.
                        if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') { out += '\''; p_ += 2; continue; }
                        ++p_;
                        break;
                    }
                    out += s_[p_++];
                }
            } else if (c == '#') {
                ++p_;
                std::size_t b = p_;
                while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
                if (b == p_) Fail("character code expected after #");
                out += rtl::CodePointToUtf8(static_cast<char32_t>(std::strtoul(std::string(s_.substr(b, p_ - b)).c_str(), nullptr, 10)));
            } else {
                break;
            }
            // Pieces written side by side belong together; across blanks
            // only a '+' joins them (in a list, blanks separate items).
            if (Peek() == '\'' || Peek() == '#') continue;
            // The search for '+' may cross lines, so position and line are put back when there is
            // none. Thus ('a' 'b') stays two items, while 'a' + 'b' is the single text ab.
            std::size_t save = p_;
            int saveLine = line_;
            SkipSpace();
            if (Peek() == '+') {
                ++p_;
                continue;
            }
            p_ = save;
            line_ = saveLine;
            break;
        }
        return out;
    }

    // The first character alone decides the kind. The line is recorded before anything is
    // consumed, so a value spread over several lines is reported where it begins.
    TResValue Value() {
        TLevel level(*this);
        SkipSpace();
        TResValue v;
        v.line = line_;
        char c = Peek();
        if (c == '\'' || c == '#') {
            v.kind = TResValue::Kind::String;
            v.text = StringLiteral();
        } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
            std::size_t b = p_;
            if (c == '-' || c == '+') ++p_;
            if (Peek() == '$') {
                ++p_;
                std::size_t hb = p_;
                while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
                v.kind = TResValue::Kind::Integer;
                // Read as unsigned so that all 64 bits can be written: $FF is 255 and
                // $FFFFFFFFFFFFFFFF becomes -1. A leading minus is applied afterwards, so -$10 is
                // -16.
                v.integer = static_cast<long long>(std::strtoull(std::string(s_.substr(hb, p_ - hb)).c_str(), nullptr, 16));
                if (c == '-') v.integer = -v.integer;
            } else {
                // A point or an exponent makes the number a Float: 1000 is an Integer, 1e3 a
                // Float. A sign inside the number is taken only straight after the e, as in 1e-3.
                bool real = false;
                while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.' ||
                                          s_[p_] == 'e' || s_[p_] == 'E' ||
                                          ((s_[p_] == '-' || s_[p_] == '+') && (s_[p_ - 1] == 'e' || s_[p_ - 1] == 'E')))) {
                    if (s_[p_] == '.' || s_[p_] == 'e' || s_[p_] == 'E') real = true;
                    ++p_;
                }
                std::string num(s_.substr(b, p_ - b));
                if (real) {
                    v.kind = TResValue::Kind::Float;
                    v.real = std::strtod(num.c_str(), nullptr);
                } else {
                    v.kind = TResValue::Kind::Integer;
                    v.integer = std::strtoll(num.c_str(), nullptr, 10);
                }
            }
        } else if (c == '[') {
            ++p_;
            v.kind = TResValue::Kind::Set;
            // Names need a comma between them, but one before the ']' is accepted too; [] gives an
            // empty set.
            while (true) {
                SkipSpace();
                if (Peek() == ']') { ++p_; break; }
                v.set.push_back(Word());
                SkipSpace();
                if (Peek() == ',') ++p_;
                else if (Peek() != ']') Fail("',' or ']' expected");
            }
        } else if (c == '(') {
            ++p_;
            v.kind = TResValue::Kind::List;
            while (true) {
                SkipSpace();
                if (Peek() == ')') { ++p_; break; }
                // Checked here so that a list left open is reported as a missing ')' and not as a
                // missing name from the nested Value().
                if (p_ >= s_.size()) Fail("')' expected");
                v.list.push_back(Value());
            }
        } else if (c == '<') {
            ++p_;
            v.kind = TResValue::Kind::Collection;
            // Every "item ... end" becomes one property list in v.items. An item without
            // properties still adds an empty entry, so positions are kept.
            while (true) {
                SkipSpace();
                if (Peek() == '>') { ++p_; break; }
                std::string w = Word();
                if (!rtl::SameText(w, "item")) Fail("'item' expected");
                TResProps item;
                while (true) {
                    SkipSpace();
                    std::string name = Word();
                    if (rtl::SameText(name, "end")) break;
                    SkipSpace();
                    if (Peek() != '=') Fail("'=' expected after " + name);
                    ++p_;
                    item.emplace_back(name, Value());
                }
                v.items.push_back(std::move(item));
            }
        } else if (c == '{') {
            ++p_;
            v.kind = TResValue::Kind::Binary;
            // Everything but hexadecimal digits is skipped, so the data may be broken over lines;
            // newlines are counted here because this loop bypasses SkipSpace. {0A FF} gives the
            // bytes 10 and 255.
            std::string hex;
            while (p_ < s_.size() && s_[p_] != '}') {
                if (s_[p_] == '\n') ++line_;
                if (std::isxdigit(static_cast<unsigned char>(s_[p_]))) hex += s_[p_];
                ++p_;
            }
            if (p_ >= s_.size()) Fail("'}' expected");
            ++p_;
            if (hex.size() % 2) Fail("odd number of hexadecimal digits");
            for (std::size_t i = 0; i < hex.size(); i += 2)
                v.bytes.push_back(static_cast<std::uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
        } else {
            // True, enumeration names and component references all end up here; only the setter
            // that receives the value gives the word a meaning.
            v.kind = TResValue::Kind::Ident;
            v.text = Word();
        }
        return v;
    }

    std::string_view s_;
    std::string_view name_;
    std::size_t p_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

// References that wait for a root that does not exist yet.
struct PendingGlobal {
    std::string rootName;
    std::string componentName;
    // The root whose reader left this entry. UnregisterGlobalRoot drops entries by it, so apply is
    // not run later for a root that has gone.
    TComponent* requester;
    std::function<void(TComponent*)> apply;
};

// Shared by all readers in the process. The lock guards both lists, and the pointers in them are
// not owned.
struct Globals {
    std::recursive_mutex lock;
    std::vector<TComponent*> roots;
    std::vector<PendingGlobal> pending;
};

Globals& TheGlobals() {
    // Allocated once and never deleted, so roots unregistered while static objects are being
    // destroyed still find the lists intact.
    static Globals* g = new Globals;
    return *g;
}

} // namespace

TResObject ParseResource(std::string_view text, std::string_view resourceName) {
    Parser p(text, resourceName);
    TResObject o = p.Object();
    p.ExpectEnd();
    return o;
}

// ---------------------------------------------------------------- roots

void RegisterGlobalRoot(TComponent* root) {
    Globals& g = TheGlobals();
    // Matching entries are moved out under the lock and applied after it is released, so the
    // callbacks run without holding it.
    std::vector<PendingGlobal> ready;
    {
        std::lock_guard l(g.lock);
        g.roots.push_back(root);
        for (auto it = g.pending.begin(); it != g.pending.end();) {
            if (rtl::SameText(it->rootName, root->Name())) {
                ready.push_back(std::move(*it));
                it = g.pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& p : ready) {
        // The second part of a reference may also be the root's own name: "DtmX.DtmX" means the
        // root DtmX itself.
        TComponent* c = rtl::SameText(p.componentName, root->Name()) ? root : root->FindComponent(p.componentName);
        if (!c) throw rtl::EReadError("Reference " + p.rootName + "." + p.componentName + " not found");
        p.apply(c);
    }
}

void UnregisterGlobalRoot(TComponent* root) {
    Globals& g = TheGlobals();
    std::lock_guard l(g.lock);
    std::erase(g.roots, root);
    std::erase_if(g.pending, [root](const PendingGlobal& p) { return p.requester == root; });
}

TComponent* FindGlobalRoot(std::string_view name) {
    Globals& g = TheGlobals();
    std::lock_guard l(g.lock);
    // The newest root of a name wins, as the form variable points at it.
    for (auto it = g.roots.rbegin(); it != g.roots.rend(); ++it)
        if (rtl::SameText((*it)->Name(), name)) return *it;
    // Not an error here: Finish queues a dotted reference whose root is missing, but rejects a
    // plain name.
    return nullptr;
}

// ---------------------------------------------------------------- reading

TReader::TReader(TComponent* root, std::string resourceName) : root_(root), resourceName_(std::move(resourceName)) {}
TReader::~TReader() = default;

void TReader::Error(const std::string& what, int line) const {
    throw rtl::EReadError("Error reading " + resourceName_ + " line " + std::to_string(line) + ": " + what);
}

// May be called several times for one root, once for each resource of its class chain. The
// resource's class must be the root's class or one of its ancestors, which the walk over Chain()
// checks.
void TReader::Read(const TResObject& res) {
    const TClassInfo* info = ClassInfoOf(root_);
    if (!info) Error("class " + root_->ClassName() + " is not registered", res.line);
    bool known = false;
    for (const TClassInfo* c : info->Chain())
        if (rtl::SameText(c->Name, res.className)) known = true;
    if (!known) Error("resource of class " + res.className + " read into a " + info->Name, res.line);
    // Each resource of the chain names the root; the most-derived one wins.
    if (!res.name.empty()) {
        // A second root of the same name under one owner (a form created
        // twice) is told apart as Name_1, Name_2, ... as the class library does.
        std::string name = res.name;
        // With FrmX and FrmX_1 taken under the owner, the loop tries both and settles on FrmX_2.
        // Finding root_ itself counts as free, so a later resource of the chain that repeats the
        // name does not make the root clash with itself.
        if (TComponent* owner = root_->Owner())
            for (int n = 1;; ++n) {
                TComponent* other = owner->FindComponent(name);
                if (!other || other == root_) break;
                name = res.name + "_" + std::to_string(n);
            }
        root_->SetName(name);
    }
    // Set before any property is applied, because setters may depend on it:
    // TClientDataSet::SetCommandText parses its text only when not loading.
    root_->SetLoading(true);
    // The root and inherited children can be read more than once; listing each object once makes
    // Finish call Loaded once for it.
    if (std::find(loaded_.begin(), loaded_.end(), root_) == loaded_.end()) loaded_.push_back(root_);
    ReadObject(res, nullptr, root_);
}

// Applies the object's own properties, then handles its children depth first. A child introduced
// by this resource does not exist yet while the properties are set, so a property that refers to
// one must go through AddFixup.
void TReader::ReadObject(const TResObject& res, TComponent*, TComponent* obj) {
    for (const auto& [name, value] : res.props) {
        line_ = value.line;
        SetProperty(obj, name, value);
    }
    const TClassInfo* rootInfo = ClassInfoOf(root_);
    for (const TResObject& child : res.children) {
        line_ = child.line;
        TComponent* c = nullptr;
        if (child.inherited) {
            // An inherited entry changes a component that an earlier Read created. The search
            // starts at the root however deep the entry is nested, because every component is
            // created with root_.
            c = root_->FindComponent(child.name);
            if (!c) Error("Ancestor for '" + child.name + "' not found", child.line);
        } else {
            const TClassInfo* cls = FindClass(child.className);
            if (!cls) Error("Class " + child.className + " not found", child.line);
            if (!cls->Factory) Error("Class " + child.className + " cannot be created", child.line);
            c = cls->Factory(root_);
            try {
                c->SetName(child.name);
            } catch (const rtl::Exception& e) {
                // A refused name must not leave a half-made component behind. The error is then
                // raised again with the resource and line.
                delete c;
                Error(e.Message(), child.line);
            }
        }
        // Searches from the root's own class towards its ancestors and stores the component in the
        // first field of that name. Having no such field is not an error.
        for (const TClassInfo* k = rootInfo; k; k = k->Parent) {
            auto f = k->Fields.find(child.name);
            if (f != k->Fields.end()) {
                f->second(root_, c);
                break;
            }
        }
        c->SetLoading(true);
        if (std::find(loaded_.begin(), loaded_.end(), c) == loaded_.end()) loaded_.push_back(c);
        // The parent is set before the child's own properties and children are read. An inherited
        // child keeps the parent it already has.
        if (!child.inherited) c->SetParentComponent(obj);
        ReadObject(child, obj, c);
    }
}

// The full name is tried first, so a setter registered as "Items.Strings" wins over splitting.
// Otherwise "Font.Color" fetches the nested object Font and applies Color to it, and recursion
// handles further dots.
void TReader::SetProperty(rtl::TObject* obj, const std::string& name, const TResValue& value) {
    const TClassInfo* info = ClassInfoOf(obj);
    if (!info) Error("class " + obj->ClassName() + " is not registered", value.line);
    if (const TPropSetter* set = info->FindProp(name)) {
        try {
            (*set)(obj, value, *this);
        } catch (const rtl::EReadError&) {
            // An EReadError passes unchanged; other rtl exceptions are given the class, property
            // and line below.
            throw;
        } catch (const rtl::Exception& e) {
            Error(info->Name + "." + name + ": " + e.Message(), value.line);
        }
        return;
    }
    auto dot = name.find('.');
    if (dot != std::string::npos) {
        if (const TNestedGetter* nested = info->FindNested(name.substr(0, dot))) {
            rtl::TObject* sub = (*nested)(obj);
            if (!sub) Error("Property " + name.substr(0, dot) + " of " + info->Name + " is empty", value.line);
            SetProperty(sub, name.substr(dot + 1), value);
            return;
        }
    }
    Error("Property " + name + " does not exist in " + info->Name, value.line);
}

// Only queues the reference. The callback runs in Finish, or later still from RegisterGlobalRoot,
// so whatever it captures must last until then or until the requesting root is unregistered.
void TReader::AddFixup(std::string reference, std::function<void(TComponent*)> apply) {
    fixups_.push_back({std::move(reference), std::move(apply)});
}

// Own names come first: a component of this root hides a registered root of the same name.
TComponent* TReader::Resolve(const std::string& ref) const {
    if (rtl::SameText(ref, root_->Name())) return root_;
    if (TComponent* c = root_->FindComponent(ref)) return c;
    return FindGlobalRoot(ref);
}

// Resolves all references before the first Loaded call, so Loaded sees them set, except those
// still waiting for another root. A reference that cannot be resolved raises an error before any
// Loaded runs.
void TReader::Finish() {
    for (auto& f : fixups_) {
        auto dot = f.reference.find('.');
        if (dot == std::string::npos) {
            TComponent* c = Resolve(f.reference);
            if (!c) Error("Invalid reference " + f.reference, line_);
            f.apply(c);
            continue;
        }
        std::string rootName = f.reference.substr(0, dot), compName = f.reference.substr(dot + 1);
        TComponent* other = rtl::SameText(rootName, root_->Name()) ? root_ : FindGlobalRoot(rootName);
        if (other) {
            TComponent* c = rtl::SameText(compName, other->Name()) ? other : other->FindComponent(compName);
            if (!c) Error("Reference " + f.reference + " not found", line_);
            f.apply(c);
        } else {
            Globals& g = TheGlobals();
            std::lock_guard l(g.lock);
            // A missing root is not an error: the callback moves to the shared list and waits for
            // a root of that name to register.
            g.pending.push_back({rootName, compName, root_, std::move(f.apply)});
        }
    }
    fixups_.clear();
    for (TComponent* c : loaded_) c->Loaded();
    loaded_.clear();
}

bool InitInheritedComponent(TComponent* instance) {
    const TClassInfo* info = ClassInfoOf(instance);
    if (!info) throw rtl::EReadError("Class " + instance->ClassName() + " is not registered");
    bool any = false;
    TReader* reader = nullptr;
    std::unique_ptr<TReader> owner;
    for (const TClassInfo* c : info->Chain()) {
        if (!c->Resources) continue;
        const rtl::ResourceEntry* e = c->Resources->Find(c->Name, "dfm");
        if (!e) continue;
        if (!reader) {
            owner = std::make_unique<TReader>(instance, c->Name);
            reader = owner.get();
        }
        // Views the resource bytes without copying them. The parsed tree holds its own strings, so
        // nothing points into the text afterwards.
        std::string_view text(reinterpret_cast<const char*>(e->Data), e->Size);
        reader->Read(ParseResource(text, c->Name));
        any = true;
    }
    // Finishing once after the whole chain lets a base resource's reference reach a component
    // added by a descendant, and runs Loaded on the final property values.
    if (reader) reader->Finish();
    return any;
}

} // namespace classes
