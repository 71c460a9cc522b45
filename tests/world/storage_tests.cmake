# Chunk storage, chunk files and streaming.
orvalune_add_test(world_chunk_storage_test THREADS SOURCES ChunkStorageTest.cpp)
# updateBlock re-meshes through Chunk::display, which uploads to GL.
orvalune_add_test(world_chunk_remesh_test GL THREADS SOURCES ChunkRemeshTest.cpp)
orvalune_add_test(world_chunk_file_test THREADS SOURCES ChunkFileTest.cpp)
orvalune_add_test(world_streaming_test THREADS SOURCES WorldStreamingTest.cpp)
orvalune_add_test(world_autosave_test THREADS SOURCES AutosaveTest.cpp)
orvalune_add_test(world_far_seer_test THREADS SOURCES FarSeerTest.cpp)
orvalune_add_test(world_lock_test SOURCES WorldLockTest.cpp)
orvalune_add_test(world_quoted_text_test SOURCES QuotedTextTest.cpp)
