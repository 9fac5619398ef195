#pragma once
// Storage for components of one type, handed out from slabs so that components of a
// type created together sit next to each other in memory. The per-frame loop walks
// components in creation order; keeping them contiguous is what makes a frame of many
// small Updates cost close to a plain loop of virtual calls.
// Main thread only, like everything that creates or destroys components. Freed slots are
// reused; slabs are kept until the program ends.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace rw {

template <typename T>
class ComponentPool {
 public:
  static void* Allocate(std::size_t size) {
    if (size != sizeof(T)) return ::operator new(size);  // a subclass without its own pool
    Pool& p = Get();
    if (!p.Free) p.Grow();
    Slot* s = p.Free;
    p.Free = s->Next;
    return s;
  }
  static void Release(void* ptr, std::size_t size) {
    if (!ptr) return;
    if (size != sizeof(T)) return ::operator delete(ptr);
    Pool& p = Get();
    Slot* s = static_cast<Slot*>(ptr);
    s->Next = p.Free;
    p.Free = s;
  }

 private:
  union Slot {
    Slot* Next;
    alignas(T) unsigned char Bytes[sizeof(T)];
  };
  struct Pool {
    std::vector<std::unique_ptr<Slot[]>> Slabs;
    Slot* Free = nullptr;
    std::size_t NextSlab = 16;
    void Grow() {
      Slabs.emplace_back(new Slot[NextSlab]);
      Slot* slab = Slabs.back().get();
      // Threaded in address order, so consecutive creations get consecutive slots.
      for (std::size_t i = NextSlab; i-- > 0;) {
        slab[i].Next = Free;
        Free = &slab[i];
      }
      NextSlab = NextSlab < 4096 ? NextSlab * 2 : NextSlab;
    }
  };
  static Pool& Get() {
    static Pool* pool = new Pool;  // never destroyed: components may outlive static teardown order
    return *pool;
  }
};

}  // namespace rw
