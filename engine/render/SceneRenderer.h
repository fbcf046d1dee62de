// Draws the 3D view: every enabled MeshRenderer on an active object, seen
// from Camera::main() and lit by its Lights, then the live particles.
//
// Renderers that share a mesh and an equal Material are drawn together in
// one instanced call, so a heap of a thousand coins costs one call per coin
// kind. Shading: linear-space Blinn-Phong with a metallic workflow, a
// hemisphere ambient and a procedural studio environment reflected by metals
// (bright bands that sweep over coin faces), ACES-fitted and gamma-encoded.
// Faces whose mesh normal points along ±y (cylinder caps, box top and bottom)
// show Material.texture over the base colour (the sprite's transparent parts
// show the colour); the other faces use rimColor when it is not clear.
//
// Used by Renderer; not for game code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/Shader.h"

namespace engine {
struct MeshData;
class Camera;
class ParticleSystem;
}  // namespace engine

namespace engine::render {

class AtlasTextures;

struct SceneStats {
    int drawCalls = 0;
    int instances = 0;
    int64_t triangles = 0;
    int particles = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(AtlasTextures& atlases) : atlases_(atlases) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the bound framebuffer (engine::Screen's size; depth cleared by the caller).
    void Draw(const Camera& camera);
    const SceneStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        const MeshData* source = nullptr;
        size_t vertexCount = 0;
    };
    struct BatchKey {
        std::string mesh;
        Material material;
        bool operator==(const BatchKey& o) const;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    struct Instance {
        float model[16];
        float normal[9];  // inverse transpose of the model's 3x3, up to scale
        float depth;      // distance in front of the camera, for sorting (not sent to the GPU)
    };
    struct Batch {
        std::vector<Instance> instances;  // nearest first once collected
        float nearest = 0, farthest = 0;  // instance depths
    };
    struct Lights;
    struct ParticleVertex {
        float x, y, z, u, v;
        uint8_t rgba[4];
    };

    GpuMesh* MeshFor(const std::string& name);
    void Collect(const Camera& camera, Lights& lights, std::vector<ParticleSystem*>& particles);
    // The mesh program for these light counts, compiled on first use; null on failure.
    Shader* MeshShaderFor(int directional, int point, std::string& error);
    bool SetFrameUniforms(const Camera& camera, const Lights& lights, const Matrix4x4& viewProj);
    void DrawBatch(const BatchKey& key, const Batch& batch, size_t firstInstance);
    void DrawParticles(const Camera& camera, const std::vector<ParticleSystem*>& systems, const Matrix4x4& viewProj);

    AtlasTextures& atlases_;
    std::unordered_map<int, std::unique_ptr<Shader>> meshShaders_;  // by light counts
    Shader* mesh_ = nullptr;  // this frame's
    Shader particleShader_;
    GLuint instanceBuffer_ = 0;
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    std::unordered_map<std::string, GpuMesh> meshes_;
    std::unordered_map<BatchKey, Batch, BatchKeyHash> batches_;
    std::vector<Instance> frameInstances_;     // every batch's instances, back to back
    std::vector<ParticleVertex> particleVertices_;
    std::unordered_map<std::string, bool> warned_;  // missing meshes and sprites already reported
    SceneStats stats_;
};

}  // namespace engine::render
