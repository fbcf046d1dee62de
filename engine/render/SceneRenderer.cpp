/*
 * Turns the scene graph into GL draw calls for one camera. Each Draw walks the objects once
 * through Collect, which sorts mesh renderers into batches keyed by mesh and material and gathers
 * lights and playing particle systems. Draw then packs the instances of all batches into one
 * buffer, and SetFrameUniforms picks a shader variant by light count and leaves it in mesh_ for
 * DrawBatch. Opaque batches go first, then transparent ones, then particles, because the later
 * passes test depth without writing it. Uploaded meshes, compiled variants and batches persist
 * between frames. Init has to succeed before the first Draw, and a GL context must be current
 * throughout.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/AtlasTextures.h"
#include "engine/ui/Sprites.h"

namespace engine::render {

namespace {

// These limits must equal the uniform array sizes written out in kMeshFragment, because the shader
// source does not read them. The point limit must also stay below 16, or the keys in MeshShaderFor
// would collide.
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;

// Locations 3 to 6 carry the model matrix columns and 7 to 9 the normal matrix columns, advancing
// per instance. The cap test uses the mesh's own normal before any rotation, so a tipped coin
// keeps its texture on the same faces.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
flat out float vCap;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vCap = abs(aNormal.y) > 0.99 ? 1.0 : 0.0;
    gl_Position = uViewProj * world;
}
)";

// Compiled once per light count actually used (DIR_COUNT, POINT_COUNT are
// prepended): unrolled loops are far cheaper on a software rasteriser.
const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
flat in float vCap;
uniform vec3 uCameraPos;
uniform vec4 uColor;      // linear
uniform vec4 uRim;        // linear; a = 0 when unused
uniform vec3 uEmission;   // linear
uniform float uMetallic;
uniform float uSmoothness;
uniform int uHasTexture;
uniform vec4 uUvRect;     // u0, v at the top, u1, v at the bottom
uniform sampler2D uTex;
uniform vec3 uDirDirection[4];
uniform vec3 uDirColor[4];
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;

vec3 Environment(vec3 r, float rough) {
    float s = 0.03 + rough * 0.6;
    vec3 sky = mix(uSky * 1.3, uSky * 0.7, clamp(r.y, 0.0, 1.0));
    vec3 c = mix(uGround, sky, smoothstep(-s, s, r.y));
    float sharp = 1.0 - rough * 0.75;
    // Studio softboxes: one overhead, one high behind the viewer's right shoulder.
    c += vec3(1.2) * smoothstep(0.82 - s, 0.9, r.y) * sharp;
    float k = dot(r, normalize(vec3(0.55, 0.45, -0.7)));
    c += vec3(1.7, 1.6, 1.4) * smoothstep(0.9 - s, 0.97, k) * sharp;
    return c;
}

// Schlick's cheap stand-in for pow(x, n), normalised like Blinn-Phong.
float Specular(float nh, float n) {
    nh = max(nh, 0.0);
    return nh / (n - n * nh + nh) * (n + 8.0) / 8.0;
}

vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 albedo = uColor.rgb;
    if (vCap < 0.5 && uRim.a > 0.0) albedo = uRim.rgb;
    if (uHasTexture == 1 && vCap > 0.5) {
        vec2 uv = vec2(mix(uUvRect.x, uUvRect.z, vUv.x), mix(uUvRect.w, uUvRect.y, vUv.y));
        vec4 t = texture(uTex, uv);  // premultiplied
        vec3 straight = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
        albedo = mix(albedo, straight * straight, t.a);  // gamma 2 is close enough, and cheap
    }
    float rough = clamp(1.0 - uSmoothness, 0.05, 1.0);
    float shininess = exp2(11.0 * uSmoothness + 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, uMetallic);
    vec3 diffuse = albedo * (1.0 - uMetallic);
    float nv = max(dot(n, v), 0.001);
    float k = 1.0 - nv, k2 = k * k;
    vec3 fresnel = f0 + (max(vec3(1.0 - rough), f0) - f0) * (k2 * k2 * k);

    vec3 color = diffuse * mix(uGround, uSky, 0.5 + 0.5 * n.y) + Environment(reflect(-v, n), rough) * fresnel;
    for (int i = 0; i < DIR_COUNT; ++i) {
        vec3 l = -uDirDirection[i];
        float nl = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float spec = Specular(dot(n, h), shininess);
        color += uDirColor[i] * nl * (diffuse + f0 * spec);
    }
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 d = uPointPosition[i] - vWorldPos;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fade = clamp(1.0 - (dist * dist) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
        fade *= fade;
        float nl = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float spec = Specular(dot(n, h), shininess);
        color += uPointColor[i] * fade * nl * (diffuse + f0 * spec);
    }
    color += uEmission;
    vec3 encoded = sqrt(Aces(color));
    fragColor = vec4(encoded * uColor.a, uColor.a);
}
)";

// Positions arrive in world space, since DrawParticles builds the quads on the CPU. The colour is
// already multiplied by alpha.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// uv below 0 marks a particle without a sprite: a soft round dot.
const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (vUv.x < 0.0) {
        vec2 p = -vUv * 2.0 - 1.0;
        float a = smoothstep(1.0, 0.2, length(p));
        fragColor = vColor * a;
    } else {
        fragColor = texture(uTex, vUv) * vColor;
    }
}
)";

// The shaders use gamma 2 (a square and a square root) for speed; colours follow.
float ToLinear(float c) { return c * c; }
// Alpha passes through unsquared because it is coverage, not light.
Color Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

// A small integer hash: the same particle looks the same every frame.
float Hash01(uint32_t x) {
    // Alternating shifts and odd multiplications spread each input bit over the word, so
    // consecutive inputs give unrelated results. Both kinds of step are reversible, so distinct
    // inputs stay distinct until the mask below.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits, as many as a float holds exactly, so the result lies in 0 to just under 1 and
    // cannot round up to 1.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Shifting the running seed into the sum makes order count, so swapping two colour channels gives
// a different hash.
void HashCombine(size_t& seed, size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Hashes the bit pattern, not a rounded value, so nearby floats such as 0.5 and 0.51 stay apart.
// The memcpy avoids reading a float through an integer pointer, which the aliasing rules forbid.
size_t HashFloat(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void HashColor(size_t& seed, const Color& c) {
    HashCombine(seed, HashFloat(c.r));
    HashCombine(seed, HashFloat(c.g));
    HashCombine(seed, HashFloat(c.b));
    HashCombine(seed, HashFloat(c.a));
}

}  // namespace

// Lights for one frame, packed as three floats per light so that each array uploads with a single
// glUniform3fv call. Colours are linear and already multiplied by intensity. Unused slots stay
// zero, and the two counts select the shader variant.
struct SceneRenderer::Lights {
    int directional = 0, point = 0;
    float dirDirection[kMaxDirectional * 3] = {};
    float dirColor[kMaxDirectional * 3] = {};
    float pointPosition[kMaxPoint * 3] = {};
    float pointColor[kMaxPoint * 3] = {};
    float pointRange[kMaxPoint] = {};
};

// Compares the mesh and each material field that DrawBatch turns into uniforms. A new material
// field that affects the look must be added here, or renderers that differ in it would merge into
// one batch and share one look.
bool SceneRenderer::BatchKey::operator==(const BatchKey& o) const {
    const Material &a = material, &b = o.material;
    return mesh == o.mesh && a.color == b.color && a.metallic == b.metallic && a.smoothness == b.smoothness &&
           a.emission == b.emission && a.texture == b.texture && a.rimColor == b.rimColor;
}

// Covers the same fields as operator==. A field hashed here but not compared there could send
// equal keys to different buckets and split a batch.
size_t SceneRenderer::BatchKeyHash::operator()(const BatchKey& k) const {
    size_t seed = std::hash<std::string>{}(k.mesh);
    HashCombine(seed, std::hash<std::string>{}(k.material.texture));
    HashColor(seed, k.material.color);
    HashColor(seed, k.material.emission);
    HashColor(seed, k.material.rimColor);
    HashCombine(seed, HashFloat(k.material.metallic));
    HashCombine(seed, HashFloat(k.material.smoothness));
    return seed;
}

// The GL names are released here, so the context that created them must still be current.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

bool SceneRenderer::Init(std::string& error) {
    // Building the variant for one directional light up front reports a shader error at startup.
    // It is also the variant that Collect's fallback light needs. Other light counts compile when
    // a frame first has them.
    if (!MeshShaderFor(1, 0, error)) return false;
    if (!particleShader_.Build(kParticleVertex, kParticleFragment, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    // The VAO remembers the buffer bound at this moment. DrawParticles later refills that same
    // buffer, so these pointers never need setting again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, rgba)));
    glBindVertexArray(0);
    return true;
}

// Returns the GPU copy of a mesh, uploading it on first use and again when the data pointer or
// vertex count changes. Null means there is nothing to draw. The pointer stays good while other
// meshes are added, because unordered_map does not move its elements.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const std::string& name) {
    const MeshData* data = Meshes::Find(name);
    if (!data || data->positions.empty() || data->indices.empty()) {
        // Indexing warned_ inserts false for a new name, so the warning is logged once rather than
        // each frame.
        if (!warned_[name]) Debug::LogWarning("Renderer: no mesh named " + name);
        warned_[name] = true;
        return nullptr;
    }
    GpuMesh& m = meshes_[name];
    // A new entry has vao 0 and falls through to the upload. A changed mesh keeps its GL names and
    // gets new contents.
    if (m.vao && m.source == data && m.vertexCount == data->positions.size()) return &m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
    }
    std::vector<float> vertices;
    vertices.reserve(data->positions.size() * 8);
    for (size_t i = 0; i < data->positions.size(); ++i) {
        Vector3 p = data->positions[i];
        // Missing normals become straight up and missing uvs become zero, so short arrays still
        // fill all eight floats per vertex. An up normal also makes the vertex count as a cap in
        // the shader.
        Vector3 n = i < data->normals.size() ? data->normals[i] : Vector3::up();
        Vector2 uv = i < data->uvs.size() ? data->uvs[i] : Vector2{};
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the VAO, so the VAO must be bound before this line and
    // unbound before another index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * sizeof(uint32_t)),
                 data->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left to DrawBatch, since the offset depends on where the batch starts in the
    // shared buffer.
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data->indices.size());
    m.source = data;
    m.vertexCount = data->positions.size();
    return &m;
}

// Rebuilds batches_ for this frame and fills the lights and particle lists in the same walk. On
// return, each remaining batch has at least one instance, is sorted and has its depth range set.
void SceneRenderer::Collect(const Camera& camera, Lights& lights, std::vector<ParticleSystem*>& particles) {
    // Clears the instances but keeps the map entries, so a batch that returns next frame reuses
    // its memory.
    for (auto& [key, batch] : batches_) batch.instances.clear();
    const Matrix4x4 view = camera.worldToCameraMatrix();
    for (GameObject* go : Runtime::Current().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& component : go->components()) {
            Component* c = component.get();
            if (!c->enabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                if (mr->mesh.empty()) continue;
                // The key copies the material by value, so equal settings on different objects
                // meet in one batch.
                Batch& batch = batches_[BatchKey{mr->mesh, mr->material}];
                Instance inst;
                Matrix4x4 m = go->transform().localToWorldMatrix();
                std::memcpy(inst.model, m.m, sizeof inst.model);
                // Cofactors of the 3x3: the inverse transpose times the determinant.
                auto a = [&](int r, int col) { return m.at(r, col); };
                // Cofactors need no division, so a zero scale gives no infinities. For a scale of
                // (2, 1, 1) the diagonal comes out as 1, 2, 2, which is the inverse transpose
                // (0.5, 1, 1) times the determinant 2. The fragment shader normalises, so the
                // factor drops out.
                float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                      c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
                float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                      c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
                float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                      c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
                float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
                // A mirrored object has a negative determinant, which would turn its normals
                // inside out. For a scale of (-1, 1, 1) the cofactors are 1, -1, -1, and the sign
                // restores -1, 1, 1.
                float s = det < 0 ? -1.0f : 1.0f;
                // Column-major: column j holds row j of the cofactor matrix.
                const float normal[9] = {s * c00, s * c10, s * c20, s * c01, s * c11, s * c21, s * c02, s * c12, s * c22};
                std::memcpy(inst.normal, normal, sizeof normal);
                // View space looks down -z: the larger z, the nearer.
                inst.depth = -(view.at(2, 0) * m.at(0, 3) + view.at(2, 1) * m.at(1, 3) + view.at(2, 2) * m.at(2, 3) + view.at(2, 3));
                batch.instances.push_back(inst);
            } else if (auto* light = dynamic_cast<Light*>(c)) {
                // Intensity scales the colour after conversion, so doubling it doubles the light
                // in linear space.
                Color col = Linear(light->color);
                Vector3 rgb{col.r * light->intensity, col.g * light->intensity, col.b * light->intensity};
                // Lights beyond the limit are skipped, so with five directional lights the first
                // four in object order are used.
                if (light->type == Light::Type::Directional && lights.directional < kMaxDirectional) {
                    Vector3 d = go->transform().forward().normalized();
                    // Index of the light's first float: the third light has count 2 and writes
                    // floats 6 to 8.
                    int i = lights.directional++ * 3;
                    std::copy_n(&d.x, 3, &lights.dirDirection[i]);
                    std::copy_n(&rgb.x, 3, &lights.dirColor[i]);
                } else if (light->type == Light::Type::Point && lights.point < kMaxPoint) {
                    Vector3 p = go->transform().position();
                    int i = lights.point;
                    std::copy_n(&p.x, 3, &lights.pointPosition[i * 3]);
                    std::copy_n(&rgb.x, 3, &lights.pointColor[i * 3]);
                    // The shader divides by the squared range, so the range must stay above zero.
                    lights.pointRange[i] = std::max(light->range, 1e-3f);
                    ++lights.point;
                }
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                if (ps->isPlaying()) particles.push_back(ps);
            }
        }
    }
    // One light of either type is enough to suppress this default. It guarantees that a frame
    // never asks for a shader variant with no lights.
    if (lights.directional == 0 && lights.point == 0) {  // an unlit scene still reads: a key light from above-front
        Vector3 d = Vector3{0.3f, -1.0f, 0.6f}.normalized();
        std::copy_n(&d.x, 3, lights.dirDirection);
        lights.dirColor[0] = lights.dirColor[1] = lights.dirColor[2] = 1.0f;
        lights.directional = 1;
    }
    // Removes batches nobody used this frame. Without this, a material whose colour changes over
    // time would leave an entry behind for each value, and front() and back() below would be
    // called on empty vectors.
    std::erase_if(batches_, [](const auto& entry) { return entry.second.instances.empty(); });
    // Nearest first inside each batch, so hidden coins of a heap fail the depth test before shading.
    // Transparent ones farthest first, so each blends over what lies behind it.
    for (auto& [key, batch] : batches_) {
        // Draw splits opaque from transparent at the same alpha threshold, and the two must agree,
        // or a batch would be sorted for the wrong pass.
        const bool blended = key.material.color.a < 0.999f;
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [blended](const Instance& a, const Instance& b) { return blended ? a.depth > b.depth : a.depth < b.depth; });
        // After sorting, the extremes sit at the two ends, whichever way the order runs.
        batch.nearest = std::min(batch.instances.front().depth, batch.instances.back().depth);
        batch.farthest = std::max(batch.instances.front().depth, batch.instances.back().depth);
    }
}

// Packs both counts into one key, so 2 directional and 3 point lights give 35. The map slot is
// created empty first and filled only after a successful build.
Shader* SceneRenderer::MeshShaderFor(int directional, int point, std::string& error) {
    std::unique_ptr<Shader>& shader = meshShaders_[directional * 16 + point];
    if (shader) return shader.get();
    // GLSL wants the version line first, so it is put in front here along with the counts, and
    // kMeshFragment itself has none.
    std::string fragment = "#version 330 core\n#define DIR_COUNT " + std::to_string(directional) + "\n#define POINT_COUNT " +
                           std::to_string(point) + "\n" + kMeshFragment;
    auto built = std::make_unique<Shader>();
    if (!built->Build(kMeshVertex, fragment.c_str(), error)) {
        // Drops the empty slot, so a later call tries again. The reference above dangles from here
        // on, which is why the function returns at once.
        meshShaders_.erase(directional * 16 + point);
        return nullptr;
    }
    shader = std::move(built);
    return shader.get();
}

// Chooses this frame's program and sets the uniforms shared by its batches. On failure mesh_ is
// null and false is returned, and Draw then skips both mesh passes but still draws particles.
bool SceneRenderer::SetFrameUniforms(const Camera& camera, const Lights& lights, const Matrix4x4& viewProj) {
    std::string error;
    mesh_ = MeshShaderFor(lights.directional, lights.point, error);
    if (!mesh_) {
        if (!warned_["#shader"]) Debug::LogError("Renderer: " + error);
        warned_["#shader"] = true;
        return false;
    }
    Shader& shader = *mesh_;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    Vector3 eye = camera.transform().position();
    glUniform3f(shader.Uniform("uCameraPos"), eye.x, eye.y, eye.z);
    // Uploads whole arrays whatever the count, because the shader's loops stop at the compiled-in
    // counts.
    glUniform3fv(shader.Uniform("uDirDirection"), kMaxDirectional, lights.dirDirection);
    glUniform3fv(shader.Uniform("uDirColor"), kMaxDirectional, lights.dirColor);
    glUniform3fv(shader.Uniform("uPointPosition"), kMaxPoint, lights.pointPosition);
    glUniform3fv(shader.Uniform("uPointColor"), kMaxPoint, lights.pointColor);
    glUniform1fv(shader.Uniform("uPointRange"), kMaxPoint, lights.pointRange);
    // Ambient from the camera's background: the sky the scene stands under.
    Color bg = Linear(camera.backgroundColor);
    // The constant part keeps a black background from removing the sky light. A mid grey of 0.5
    // adds 0.25 to each channel, giving 0.5, 0.52 and 0.57.
    glUniform3f(shader.Uniform("uSky"), 0.25f + bg.r, 0.27f + bg.g, 0.32f + bg.b);
    glUniform3f(shader.Uniform("uGround"), 0.06f, 0.05f, 0.045f);
    glUniform1i(shader.Uniform("uTex"), 0);
    return true;
}

// Draws one batch with a single instanced call. It relies on mesh_ being set and in use, and on
// the instance buffer already holding this batch from firstInstance onward.
void SceneRenderer::DrawBatch(const BatchKey& key, const Batch& batch, size_t firstInstance) {
    // Must come before the bindings below, because an upload in MeshFor changes the bound VAO and
    // array buffer.
    GpuMesh* mesh = MeshFor(key.mesh);
    if (!mesh) return;
    const Material& mat = key.material;
    Shader& shader = *mesh_;
    Color color = Linear(mat.color), emission = Linear(mat.emission), rim = Linear(mat.rimColor);
    glUniform4f(shader.Uniform("uColor"), color.r, color.g, color.b, color.a);
    // Rim alpha acts as a switch, not a blend: a value of 0.3 sends 1, and the side faces take the
    // full rim colour.
    glUniform4f(shader.Uniform("uRim"), rim.r, rim.g, rim.b, mat.rimColor.a > 0 ? 1.0f : 0.0f);
    // Emission alpha scales its strength, so a clear emission colour adds nothing.
    glUniform3f(shader.Uniform("uEmission"), emission.r * emission.a, emission.g * emission.a,
                emission.b * emission.a);
    glUniform1f(shader.Uniform("uMetallic"), Mathf::Clamp01(mat.metallic));
    glUniform1f(shader.Uniform("uSmoothness"), Mathf::Clamp01(mat.smoothness));
    int hasTexture = 0;
    if (!mat.texture.empty()) {
        auto sprite = Sprites::Find(mat.texture);
        // Both the sprite and its atlas must be found. Otherwise the batch is drawn in its plain
        // colour, with one warning per name.
        const AtlasTextures::Entry* atlas = sprite ? atlases_.Get(sprite->atlas) : nullptr;
        if (atlas) {
            const Rect& r = sprite->pixels;
            float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
            // Converts the pixel rectangle to texture coordinates: x from 64 to 96 in an atlas 256
            // pixels wide gives 0.25 to 0.375.
            glUniform4f(shader.Uniform("uUvRect"), r.x / w, r.y / h, r.xMax() / w, r.yMax() / h);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, atlas->texture);
            hasTexture = 1;
        } else if (!warned_[mat.texture]) {
            Debug::LogWarning("Renderer: no sprite named " + mat.texture + " for a material");
            warned_[mat.texture] = true;
        }
    }
    glUniform1i(shader.Uniform("uHasTexture"), hasTexture);

    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(Instance);
    // GL 3.3 has no draw call with a base instance, so the attribute pointers are moved to the
    // batch's first instance. An Instance is 26 floats, or 104 bytes, so a batch starting at
    // instance 10 begins at byte 1040.
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + i * 3 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(batch.instances.size());
    // Widened to 64 bits before multiplying, so large heaps do not overflow. A mesh with 36
    // indices and 1000 instances counts 12000 triangles.
    stats_.triangles += static_cast<int64_t>(mesh->indexCount / 3) * static_cast<int64_t>(batch.instances.size());
}

void SceneRenderer::Draw(const Camera& camera) {
    stats_ = {};
    Lights lights;
    std::vector<ParticleSystem*> particles;
    Collect(camera, lights, particles);

    // Camera::aspect() follows engine::Screen, which is this framebuffer's size.
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();

    // Every batch's instances go up in one buffer, in draw order, before any draw reads it.
    std::vector<std::pair<const BatchKey*, const Batch*>> opaque, transparent;
    // Pointers into the map are fine here, because batches_ does not change again until the next
    // Collect.
    for (const auto& [key, batch] : batches_)
        (key.material.color.a < 0.999f ? transparent : opaque).emplace_back(&key, &batch);
    // Opaque batches nearest first; transparent ones farthest first, blended over what lies behind.
    std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.second->nearest < b.second->nearest; });
    std::sort(transparent.begin(), transparent.end(),
              [](const auto& a, const auto& b) { return a.second->farthest > b.second->farthest; });
    // Start of each batch in the shared buffer, in the same order as its list. Opaque batches of 3
    // and 5 instances followed by one transparent batch give 0 and 3, then 8.
    std::vector<size_t> firstOpaque, firstTransparent;
    frameInstances_.clear();
    for (auto* list : {&opaque, &transparent})
        for (const auto& [key, batch] : *list) {
            (list == &opaque ? firstOpaque : firstTransparent).push_back(frameInstances_.size());
            frameInstances_.insert(frameInstances_.end(), batch->instances.begin(), batch->instances.end());
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for the
    // previous frame's draws to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)),
                 frameInstances_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside in the left-handed world
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Runs even with no opaque batches, since the transparent pass needs the same program and
    // uniforms.
    if (SetFrameUniforms(camera, lights, viewProj))
        for (size_t i = 0; i < opaque.size(); ++i) DrawBatch(*opaque[i].first, *opaque[i].second, firstOpaque[i]);
    glEnable(GL_BLEND);
    // Both fragment shaders output colour already multiplied by alpha, so the source factor is
    // one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but do not write depth, so they cannot
    // cut holes in what is drawn after them.
    glDepthMask(GL_FALSE);
    if (mesh_)
        for (size_t i = 0; i < transparent.size(); ++i)
            DrawBatch(*transparent[i].first, *transparent[i].second, firstTransparent[i]);
    // Comes last because it switches to another program, which would break the uniform calls in
    // DrawBatch.
    DrawParticles(camera, particles, viewProj);
    // Clearing the depth buffer obeys this mask, so leaving it off would make the next depth clear
    // do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Keeps no state per particle: position, size and colour are computed afresh from the particle's
// index and the time since the system started. Each system is uploaded and drawn on its own.
void SceneRenderer::DrawParticles(const Camera& camera, const std::vector<ParticleSystem*>& systems,
                                  const Matrix4x4& viewProj) {
    if (systems.empty()) return;
    particleShader_.Use();
    glUniformMatrix4fv(particleShader_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(particleShader_.Uniform("uTex"), 0);
    glBindVertexArray(particleVao_);
    // Quads are spanned by the camera's axes, so they face the view from any angle.
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    const double now = Time::time();
    for (ParticleSystem* ps : systems) {
        particleVertices_.clear();
        float u0 = -1, v0 = -1, u1 = -1, v1 = -1;  // no sprite: a soft dot
        const AtlasTextures::Entry* atlas = nullptr;
        if (!ps->sprite.empty())
            if (auto sprite = Sprites::Find(ps->sprite); sprite && (atlas = atlases_.Get(sprite->atlas))) {
                float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
                u0 = sprite->pixels.x / w;
                v0 = sprite->pixels.y / h;
                u1 = sprite->pixels.xMax() / w;
                v1 = sprite->pixels.yMax() / h;
            }
        if (atlas) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, atlas->texture);
        }
        const Vector3 origin = ps->transform().position();
        // The minimum keeps the divisions and the fmod below away from zero.
        const float life = std::max(ps->duration, 0.05f);
        // Subtracts in double before narrowing, so motion stays smooth after a long running time.
        const float t = static_cast<float>(now - ps->startTime());
        const int count = std::max(ps->burstCount, 0);
        // Changes with each play, so a replay scatters differently, while the frames of one play
        // agree.
        const uint32_t seed = static_cast<uint32_t>(ps->playCount()) * 7919u;
        for (int i = 0; i < count; ++i) {
            // A burst: all start at once; a loop: spread evenly over the duration, then repeat.
            float age = t;
            if (ps->loop) {
                // With a duration of 2 and 4 particles, the offsets are 0, 0.5, 1 and 1.5. At time
                // 1.2, particle 1 has age 0.7 and particle 3 has not appeared yet. At 2.3,
                // particle 0 is on its second round with age 0.3.
                float offset = life * static_cast<float>(i) / static_cast<float>(count);
                if (t < offset) continue;
                age = std::fmod(t - offset, life);
            }
            // Ends a burst once its duration has passed, and hides particles if the start time
            // lies ahead of now.
            if (age < 0 || age >= life) continue;
            // Each particle owns four consecutive hash inputs, for yaw, tilt, speed and size, so
            // neighbours do not share random values.
            const uint32_t h = seed + static_cast<uint32_t>(i) * 4u;
            // Tilt runs from 0.15 to 1 and is multiplied by 1.2 radians below, so directions lean
            // roughly 10 to 69 degrees away from straight up. The resulting vector has unit
            // length, which leaves speed to set the distance.
            float yaw = Hash01(h) * 2 * Mathf::PI, tilt = 0.15f + 0.85f * Hash01(h + 1);
            Vector3 dir{std::cos(yaw) * std::sin(tilt * 1.2f), std::cos(tilt * 1.2f), std::sin(yaw) * std::sin(tilt * 1.2f)};
            float speed = ps->startSpeed * (0.6f + 0.4f * Hash01(h + 2));
            // Straight flight plus a fall of 2.5 units after one second, or 10 after two, whatever
            // the start speed.
            Vector3 p = origin + dir * (speed * age) + Vector3{0, -2.5f * age * age, 0};
            float k = age / life;
            // The last factor halves the size, because the corners extend this far to both sides
            // of the centre. The random part ranges from 0.7 to 1.3, and the quad shrinks to 60
            // percent by the end of its life.
            float size = ps->startSize * (0.7f + 0.6f * Hash01(h + 3)) * (1.0f - 0.4f * k) * 0.5f;
            // Fades slowly at first and then quickly: at half its life a particle keeps 75 percent
            // of its alpha.
            float alpha = ps->color.a * (1.0f - k * k);
            // Multiplies colour by alpha to suit the blend mode. Clamping comes before the cast,
            // since converting an out-of-range float to a byte is undefined.
            uint8_t rgba[4] = {static_cast<uint8_t>(Mathf::Clamp01(ps->color.r * alpha) * 255),
                               static_cast<uint8_t>(Mathf::Clamp01(ps->color.g * alpha) * 255),
                               static_cast<uint8_t>(Mathf::Clamp01(ps->color.b * alpha) * 255),
                               static_cast<uint8_t>(Mathf::Clamp01(alpha) * 255)};
            Vector3 r = right * size, u = up * size;
            // Corners run bottom left, top left, top right, bottom right, in step with uvs. The
            // triangles 0 1 2 and 0 2 3 are thus clockwise on screen, and back-face culling, still
            // on here, keeps them.
            const Vector3 corners[4] = {p - r - u, p - r + u, p + r + u, p + r - u};
            const float uvs[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
            for (int idx : {0, 1, 2, 0, 2, 3})
                particleVertices_.push_back({corners[idx].x, corners[idx].y, corners[idx].z, uvs[idx][0], uvs[idx][1],
                                             {rgba[0], rgba[1], rgba[2], rgba[3]}});
            ++stats_.particles;
        }
        // Nothing is visible before a start or after a finished burst, so the upload and the draw
        // call are skipped.
        if (particleVertices_.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        // The next system overwrites this buffer, which is fine because GL runs commands in order
        // and this draw still reads its own data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                     particleVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
        ++stats_.drawCalls;
    }
}

}  // namespace engine::render
