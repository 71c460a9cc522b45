// The entry points that glcount puts between a program and its GL library. Loaded with
// LD_PRELOAD, it answers glXGetProcAddress(ARB), through which GLEW fetches every GL function
// beyond 1.1, with counting wrappers for the calls that make and delete buffers and vertex
// arrays; the GL 1.1 texture calls, which programs link directly, it interposes by symbol.
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include "CountFile.h"

namespace {

using MakeFn = void(APIENTRY*)(GLsizei, GLuint*);
using DeleteFn = void(APIENTRY*)(GLsizei, const GLuint*);
using CreateTexturesFn = void(APIENTRY*)(GLenum, GLsizei, GLuint*);
using ProcAddressFn = __GLXextFuncPtr (*)(const GLubyte*);

// One lock for the counts and the real call together, so that a name deleted on one thread
// and handed out again on another is counted in the order GL saw it.
std::mutex g_lock;
LiveNames g_kinds[GL_KIND_COUNT];

LiveNames& kind(GlKind k) {
    return g_kinds[static_cast<int>(k)];
}

// A failing call leaves the names untouched; zeros make sure nothing stale is counted then.
void clearNames(GLsizei n, GLuint* names) {
    if (n > 0 && names != nullptr) {
        std::memset(names, 0, static_cast<std::size_t>(n) * sizeof(GLuint));
    }
}

template <typename Fn> Fn nextSymbol(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

template <GlKind K, typename Call> void countMade(GLsizei n, GLuint* names, Call call) {
    std::lock_guard<std::mutex> lock(g_lock);
    clearNames(n, names);
    call();
    if (n <= 0 || names == nullptr) {
        return;
    }
    for (GLsizei i = 0; i < n; ++i) {
        kind(K).add(names[i]);
    }
    publishCounts(g_kinds);
}

template <GlKind K, typename Call> void countDeleted(GLsizei n, const GLuint* names, Call call) {
    std::lock_guard<std::mutex> lock(g_lock);
    call();
    if (n <= 0 || names == nullptr) {
        return;
    }
    for (GLsizei i = 0; i < n; ++i) {
        kind(K).remove(names[i]);
    }
    publishCounts(g_kinds);
}

// Each wrapped name gets its own instantiation: the real pointer that glXGetProcAddress gave
// for that name is the one its wrapper calls.
template <GlKind K, int Slot> struct MakeHook {
    static inline std::atomic<MakeFn> real{nullptr};
    static void APIENTRY wrapper(GLsizei n, GLuint* names) {
        countMade<K>(n, names, [&] { real.load()(n, names); });
    }
};

template <GlKind K, int Slot> struct DeleteHook {
    static inline std::atomic<DeleteFn> real{nullptr};
    static void APIENTRY wrapper(GLsizei n, const GLuint* names) {
        countDeleted<K>(n, names, [&] { real.load()(n, names); });
    }
};

struct CreateTexturesHook {
    static inline std::atomic<CreateTexturesFn> real{nullptr};
    static void APIENTRY wrapper(GLenum target, GLsizei n, GLuint* names) {
        countMade<GlKind::Textures>(n, names, [&] { real.load()(target, n, names); });
    }
};

struct Hook {
    const char* name;
    __GLXextFuncPtr wrapper;
    void (*keepReal)(__GLXextFuncPtr);
};

template <typename H> Hook hook(const char* name) {
    return {name, reinterpret_cast<__GLXextFuncPtr>(&H::wrapper), [](__GLXextFuncPtr real) {
                H::real.store(reinterpret_cast<decltype(H::real.load())>(real));
            }};
}

// Built on first use: a GL library's own start-up code may ask for entry points before this
// library's static initialisers have run.
const std::array<Hook, 11>& hooks() {
    using B = GlKind;
    static const std::array<Hook, 11> table = {
        hook<MakeHook<B::Buffers, 0>>("glGenBuffers"),
        hook<MakeHook<B::Buffers, 1>>("glGenBuffersARB"),
        hook<MakeHook<B::Buffers, 2>>("glCreateBuffers"),
        hook<DeleteHook<B::Buffers, 0>>("glDeleteBuffers"),
        hook<DeleteHook<B::Buffers, 1>>("glDeleteBuffersARB"),
        hook<MakeHook<B::VertexArrays, 0>>("glGenVertexArrays"),
        hook<MakeHook<B::VertexArrays, 1>>("glCreateVertexArrays"),
        hook<DeleteHook<B::VertexArrays, 0>>("glDeleteVertexArrays"),
        hook<MakeHook<B::Textures, 0>>("glGenTextures"),
        hook<CreateTexturesHook>("glCreateTextures"),
        hook<DeleteHook<B::Textures, 0>>("glDeleteTextures"),
    };
    return table;
}

__GLXextFuncPtr wrapIfCounted(const GLubyte* name, __GLXextFuncPtr real) {
    if (name == nullptr || real == nullptr) {
        return real;
    }
    for (const Hook& h : hooks()) {
        // A GL library that looked the name up in the global scope would find this library's
        // own wrapper; keeping that as the real function would make the wrapper call itself.
        if (real != h.wrapper && std::strcmp(reinterpret_cast<const char*>(name), h.name) == 0) {
            h.keepReal(real);
            return h.wrapper;
        }
    }
    return real;
}

// Every process that inherits the preload (nice, stdbuf) announces itself before it execs the
// next one, so the file always names the last process that loaded the counter.
__attribute__((constructor)) void announce() {
    std::lock_guard<std::mutex> lock(g_lock);
    publishCounts(g_kinds);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
    static const auto next = nextSymbol<ProcAddressFn>("glXGetProcAddressARB");
    return wrapIfCounted(name, next != nullptr ? next(name) : nullptr);
}

__attribute__((visibility("default"))) __GLXextFuncPtr glXGetProcAddress(const GLubyte* name) {
    static const auto next = nextSymbol<ProcAddressFn>("glXGetProcAddress");
    return wrapIfCounted(name, next != nullptr ? next(name) : nullptr);
}

__attribute__((visibility("default"))) void APIENTRY glGenTextures(GLsizei n, GLuint* names) {
    static const auto real = nextSymbol<MakeFn>("glGenTextures");
    if (real != nullptr) {
        countMade<GlKind::Textures>(n, names, [&] { real(n, names); });
    }
}

__attribute__((visibility("default"))) void APIENTRY glDeleteTextures(GLsizei n,
                                                                      const GLuint* names) {
    static const auto real = nextSymbol<DeleteFn>("glDeleteTextures");
    if (real != nullptr) {
        countDeleted<GlKind::Textures>(n, names, [&] { real(n, names); });
    }
}

} // extern "C"
