# TargetGraph: asks CMake to describe this build's targets through its file API, so that the
# layer check (scripts/architecture-graph, test ArchitectureLayers) can read the target graph
# of this very build tree after every configure.
file(WRITE "${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-lingtide/query.json"
     [=[{ "requests": [ { "kind": "codemodel", "version": 2 } ] }]=])
