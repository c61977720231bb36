/*
 * Supplies, as string constants, the GLSL text that the C++ passes compile, with one function that
 * joins a fragment source from a shared body. A vertex source and its fragment partner meet
 * through their out and in variables, so names, types and flat qualifiers have to change on both
 * sides together. The C++ side binds attributes by the location numbers fixed here. The shape,
 * shadow and group vertex sources each repeat the same placement (taper, scale, rotate,
 * translate), and a change to one alone would part a shape from its shadow or its group. Lit
 * fragments compute in linear light and convert last; the others write colours without that
 * conversion.
 */
#pragma once

// The renderer's GLSL ES 3.00 sources.

#include <string>

namespace render::gl::shaders {

// Shapes: per-vertex position (0) and normal (1); per instance position (2), rotation (3),
// scale (4), colour (5) and detail (6: kind, mark, taper, trim).
inline constexpr const char* kShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iScale;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iDetail;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out float vHaze;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vLight;
flat out vec4 vColor;
flat out vec3 vAlbedo;
flat out vec3 vScale;
flat out vec3 vFaceNormal;
flat out vec4 vDetail;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    // A tapered shape narrows toward its bottom (taper > 0) or its top (taper < 0); its
    // sides lean, and so do their normals.
    float taper = iDetail.z;
    vec3 local = aPosition;
    local.xz *= 1.0 - max(taper, 0.0) * (0.5 - aPosition.y) - max(-taper, 0.0) * (0.5 + aPosition.y);
    vec3 normal = aNormal;
    if (abs(aNormal.y) < 0.5) normal.y = -0.5 * taper * length(aNormal.xz);
    vec3 world = iPosition + rotate(iRotation, local * iScale);
    vNormal = normalize(rotate(iRotation, normal / iScale));
    // The haze grows smoothly with distance, far beyond the board: per vertex is enough.
    vHaze = smoothstep(uFogRange.x, uFogRange.y, length(world - uCameraPosition));
    vLocal = aPosition;
    vColor = iColor;
    vAlbedo = pow(max(iColor.rgb, 0.0), vec3(2.2));  // linear light, once per vertex
    vScale = abs(iScale);
    vFaceNormal = aNormal;
    vDetail = iDetail;
    vLight = uLightViewProjection * vec4(world + vNormal * 0.03, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The lit shapes' fragments, in two programs: a plain one, and one that dresses storeys
// and roofs (DRESSED), so that only their pixels pay for the windows, plaques and marks.
inline constexpr const char* kShapeFragmentBody = R"(
precision highp float;
precision highp sampler2DShadow;
in float vHaze;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vLight;
flat in vec4 vColor;
flat in vec3 vAlbedo;
flat in vec3 vScale;
flat in vec3 vFaceNormal;
flat in vec4 vDetail;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;  // linear
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(max(c, 0.0), vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(max(c, 0.0), vec3(1.0 / 2.2)); }

// Four filtered taps (each compares 2 x 2 texels) 1.3 texels apart: a penumbra about
// three texels wide, smooth enough that no texel's edge shows.
float shadowAt(vec4 light) {
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            vec2 offset = (vec2(float(x), float(y)) - 0.5) * uShadowTexel * 1.3;
            sum += texture(uShadowMap, vec3(p.xy + offset, p.z - 0.003));
        }
    }
    return sum * 0.25;
}

#ifdef DRESSED
float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float sdTriangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.y += r * 0.25;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}

// The mark's shape in plaque space (-1 .. 1): negative inside.
float markDistance(int mark, vec2 q) {
    if (mark == 1) return length(q) - 0.58;
    if (mark == 2) return sdTriangle(q, 0.62);
    if (mark == 3) return sdBox(q, vec2(0.5));
    if (mark == 4) return (abs(q.x) + abs(q.y) - 0.72) * 0.7071;
    if (mark == 5) return min(sdBox(q, vec2(0.66, 0.2)), sdBox(q, vec2(0.2, 0.66)));
    if (mark == 6) return min(sdBox(q - vec2(0.0, 0.3), vec2(0.64, 0.15)),
                              sdBox(q + vec2(0.0, 0.3), vec2(0.64, 0.15)));
    if (mark == 7) return abs(length(q) - 0.48) - 0.17;
    return 1.0;
}

// The roof cap on a building's top storey: a parapet around a recessed roof on top, the
// cap's sides plain. In the roof's middle, a light disc with the colour's mark, over a third
// of the roof across: seen from above, a tower says its colour by shape as well as by hue.
vec3 roof(vec3 base) {
    if (vFaceNormal.y < 0.5) return base;
    vec3 p = vLocal * vScale;
    float aa = 0.008;
    float edge = min(0.5 * vScale.x - abs(p.x), 0.5 * vScale.z - abs(p.z));
    float parapet = 1.0 - smoothstep(0.055, 0.055 + aa, edge);
    // The parapet's inner wall throws a soft shadow line onto the roof.
    float inner = smoothstep(0.055, 0.055 + aa, edge) * (1.0 - smoothstep(0.06, 0.13, edge));
    vec3 deck = base * 0.84;
    vec3 c = mix(deck * (1.0 - 0.3 * inner), base * 1.05 + 0.04, parapet);
    int mark = int(vDetail.y + 0.5);
    if (mark > 0) {
        // +z is the far side of the board: the mark's top points away from the camera.
        vec2 q = p.xz;
        float radius = 0.3 * min(vScale.x, vScale.z);
        float disc = length(q) - radius;
        float discInside = 1.0 - smoothstep(-aa, 0.0, disc);
        c = mix(c, base * 0.45, (1.0 - smoothstep(0.0, aa, disc - 0.016)) * (1.0 - discInside));
        c = mix(c, vec3(0.97, 0.95, 0.9), discInside);
        float scale = radius * 0.95;
        float d = markDistance(mark, q / scale) * scale;
        c = mix(c, base * 0.4, (1.0 - smoothstep(-aa * 0.5, aa * 0.5, d)) * discInside);
    }
    return c;
}

// The colour of a storey's walls: a window band of lit panes in light frames, either side of
// the plaque with the mark, and bevelled corners. The ledges and the roof cap are trims of
// their own (StoreyDressing.h). `glow` tells how much of the point is lit window.
vec3 storey(vec3 base, out float glow) {
    glow = 0.0;
    vec3 p = vLocal * vScale;
    float h = vScale.y;
    float y = p.y + 0.5 * h;
    float aa = 0.006;
    if (abs(vFaceNormal.y) > 0.5) return base * 0.72;
    bool acrossZ = abs(vFaceNormal.x) > 0.5;
    float u = acrossZ ? p.z : p.x;
    float halfWidth = acrossZ ? 0.5 * vScale.z : 0.5 * vScale.x;
    vec3 c = base;
    // The band: a window either side of the plaque, each a light frame and sill around one
    // lit pane.
    float bandMiddle = 0.5 * h;
    float plaqueHalf = min(0.15, 0.19 * h);
    vec2 wp = vec2(abs(u) - halfWidth * 0.63, y - bandMiddle);
    vec2 windowHalf = vec2(halfWidth * 0.19, plaqueHalf * 1.05);
    float window = sdBox(wp, windowHalf);
    float sill = sdBox(wp + vec2(0.0, windowHalf.y + 0.008), vec2(windowHalf.x + 0.018, 0.016));
    float frame = 1.0 - smoothstep(-aa, 0.0, min(window, sill));
    float pane = 1.0 - smoothstep(-aa, 0.0, window + 0.022);
    // Warm light inside, brighter toward the top; a cool glint of sky across the glass.
    float up = clamp((wp.y + windowHalf.y) / (2.0 * windowHalf.y), 0.0, 1.0);
    vec3 light = mix(vec3(1.0, 0.78, 0.42), vec3(1.0, 0.95, 0.74), up);
    float glint = 1.0 - smoothstep(0.0, aa * 2.0, abs(wp.y - wp.x * 1.6 - windowHalf.y * 0.3) - 0.014);
    light = mix(light, vec3(0.94, 0.98, 1.0), 0.6 * glint);
    c = mix(c, base * 0.6, (1.0 - smoothstep(0.0, aa, window - 0.012)) * (1.0 - frame));
    c = mix(c, vec3(0.97, 0.96, 0.93), frame);
    c = mix(c, light, pane);
    glow = pane;
    // The plaque with the colour's mark, in a dark rim so it stands out on any colour.
    vec2 pp = vec2(u, y - bandMiddle);
    float plaque = sdBox(pp, vec2(plaqueHalf - 0.03)) - 0.03;
    float plaqueInside = 1.0 - smoothstep(-aa, 0.0, plaque);
    c = mix(c, base * 0.45, (1.0 - smoothstep(0.0, aa, plaque - 0.014)) * (1.0 - plaqueInside));
    c = mix(c, vec3(0.97, 0.95, 0.9), plaqueInside);
    int mark = int(vDetail.y + 0.5);
    if (mark > 0) {
        float d = markDistance(mark, pp / (plaqueHalf * 0.86)) * plaqueHalf * 0.86;
        float inside = 1.0 - smoothstep(-aa * 0.5, aa * 0.5, d);
        c = mix(c, base * 0.4, inside * plaqueInside);
    }
    // Bevelled vertical corners: the faces turn away near the edge.
    float corner = halfWidth - abs(u);
    c *= mix(0.8, 1.0, smoothstep(0.0, 0.04, corner));
    return c;
}
#endif

void main() {
    float glow = 0.0;
#ifdef DRESSED
    vec3 base = vColor.rgb;
    bool onFace = max(abs(vLocal.x), max(abs(vLocal.y), abs(vLocal.z))) > 0.49;
    if (vDetail.x > 0.5 && onFace) base = storey(base, glow);
    if (vDetail.w > 1.5 && onFace) base = roof(base);
    vec3 albedo = toLinear(base);
#else
    vec3 albedo = vAlbedo;
#endif
    vec3 n = normalize(vNormal);
    // A face turned from the sun gets none of it: its shadow is not looked up.
    float facing = dot(n, uSunDirection);
    float sun = facing > 0.0 ? facing * shadowAt(vLight) : 0.0;
    vec3 hemisphere = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = albedo * (hemisphere + uSunColor * sun);
    // Lit windows glow whatever the sun does.
    lit = mix(lit, albedo * 0.95, glow * 0.7);
    lit = mix(lit, uFogColor, vHaze);
    fragColor = vec4(toDisplay(lit), 1.0);
}
)";

// Both variants come from one body, so lighting, shadow and haze cannot drift apart between them.
// The plain one takes its linear colour from the vertex stage; the dressed one works on the
// display colour per pixel, repaints it where the detail's x is above 0.5 (storey) or its w above
// 1.5 (roof), and converts it to linear light afterwards. The text is returned by value: a pointer
// taken with c_str() on the result lasts until the end of the full expression, so a caller that
// needs the text for longer must keep the string.
inline std::string shapeFragment(bool dressed) {
    // GLSL ES accepts the version directive only at the very start of the source, which is why the
    // body carries none and begins with a bare newline. The define has to follow it and still
    // precede the body, because the body's #ifdef blocks are decided as the text is read from top
    // to bottom. With dressed true the source starts "#version 300 es", "#define DRESSED", then
    // the body; with false the second line is absent, and the storey, roof and mark functions drop
    // out along with the calls to them.
    return std::string("#version 300 es\n") + (dressed ? "#define DRESSED\n" : "") +
           kShapeFragmentBody;
}

// The outline of what a nearer shape hides: drawn over the frame where the depth test
// fails (GL_GREATER), from boxes a little larger than the storeys (their sides) and the roofs
// (their tops and sides), so that a building's own ledges and roof never count as hiding it.
// The edges are drawn strong, the faces faint, in the building's colour lightened.
inline constexpr const char* kXrayFragment = R"(#version 300 es
precision highp float;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec3 vScale;
flat in vec3 vFaceNormal;
flat in vec4 vDetail;
out vec4 fragColor;
// How wide the outline is, in world units.
const float kEdge = 0.035;
void main() {
    bool roof = vDetail.w > 1.5;
    bool top = vFaceNormal.y > 0.5;
    if (abs(vFaceNormal.y) > 0.5 && !(roof && top)) discard;
    // Distances to the face's edges, in world units: across it and, on the sides, up it.
    vec3 toEdge = (0.5 - abs(vLocal)) * vScale;
    float across = abs(vFaceNormal.x) > 0.5 ? toEdge.z : toEdge.x;
    float along = top ? min(toEdge.x, toEdge.z) : (roof ? toEdge.y : 1.0);
    float edge = min(across, along);
    float alpha = edge < kEdge ? 0.9 : 0.2;
    fragColor = vec4(mix(vColor.rgb, vec3(1.0), 0.35), alpha);
}
)";

// The shadow pass: the shapes' depth from the sun.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iScale;
layout(location = 6) in vec4 iDetail;
uniform mat4 uLightViewProjection;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 local = aPosition;
    local.xz *= 1.0 - max(iDetail.z, 0.0) * (0.5 - aPosition.y) - max(-iDetail.z, 0.0) * (0.5 + aPosition.y);
    gl_Position = uLightViewProjection * vec4(iPosition + rotate(iRotation, local * iScale), 1.0);
}
)";

// The body is empty because the rasteriser writes the depth by itself, and the shadow map's
// framebuffers have no colour attachment to write to. The source must exist all the same: an
// OpenGL ES 3.0 program does not link without a fragment shader. Leaving out discard and
// gl_FragDepth also lets the hardware test depth before it runs this stage. The polygon offset set
// by ShapePass is applied by the rasteriser too, so it needs nothing here; shadowAt takes a
// further 0.003 off the depth when it compares.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The shape groups' count (IdPass.h): each shape flat in its group's colour.
inline constexpr const char* kIdVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 iPosition;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec3 iScale;
layout(location = 5) in float iTaper;
layout(location = 6) in vec3 iGroup;
uniform mat4 uViewProjection;
flat out vec3 vGroup;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 local = aPosition;
    local.xz *= 1.0 - max(iTaper, 0.0) * (0.5 - aPosition.y) - max(-iTaper, 0.0) * (0.5 + aPosition.y);
    vGroup = iGroup;
    gl_Position = uViewProjection * vec4(iPosition + rotate(iRotation, local * iScale), 1.0);
}
)";

// The colour here is a label to be read back, so it goes out exactly as it came in, with no light,
// haze or gamma step. The flat qualifier matters for the same reason: the value is taken from one
// vertex and not interpolated, so no rounding creeps in across a triangle. In a normalised 8-bit
// target a component of 3.0 / 255.0 comes back as the byte 3. Blending or multisampling would mix
// two labels at an edge into a third that belongs to neither group.
inline constexpr const char* kIdFragment = R"(#version 300 es
precision highp float;
flat in vec3 vGroup;
out vec4 fragColor;
void main() {
    fragColor = vec4(vGroup, 1.0);
}
)";

// The backdrop: a vertical gradient over the whole framebuffer, from a strip of
// kBackdropBands bands made of gl_VertexID alone. The smooth step from the bottom colour to
// the top one is worked out at the bands' edges and drawn linearly between them (within a
// quarter of a colour level): a fragment shader that only passes its colour on is several
// times cheaper in a software rasteriser than one that shapes the gradient itself.
inline constexpr int kBackdropBands = 16;
// Vertices come in pairs, the even one at the left edge and the odd one at the right, each pair
// one band higher. For 16 bands the strip takes 2 * (16 + 1) = 34 vertices, and uBands must be 16
// as well, or the top pair misses the upper edge. Vertex 8 gives 8 / 2 = 4, a height of 0.25, y =
// -0.5 and a blend of 0.15625; vertex 33 gives height 1 and the corner (1, 1). The depth comes out
// at the far plane, so against a buffer cleared to 1.0 a GL_LEQUAL test passes and a GL_LESS test
// fails.
inline constexpr const char* kBackdropVertex = R"(#version 300 es
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uBands;
out vec3 vColor;
void main() {
    float height = float(gl_VertexID / 2) / uBands;
    vec2 p = vec2(float(gl_VertexID % 2) * 2.0 - 1.0, height * 2.0 - 1.0);
    vColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, height));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The colour is interpolated, not flat, and w is 1 at every vertex, so it runs in a straight line
// from one band edge to the next. The straight line strays most from the smooth step near the top
// and bottom: halfway up the first of 16 bands it gives 0.0056 where the curve has 0.0029. For a
// channel that differs by 80 levels between the two colours that is about 0.22 of a level. Fewer
// bands or a wider span of colour makes the error grow, and banding may then show.
inline constexpr const char* kBackdropFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Particles: corner (0) of a unit square; per instance position and size (2), colour (3).
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec4 iPositionSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(iPositionSize.xyz, 1.0);
    eye.xy += aCorner * iPositionSize.w * 0.5;
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uProjection * eye;
}
)";

// With corners at -1 and 1, the distance r is 1 at the middle of each side, so the visible disc is
// as wide as the instance's size and the square's corners, at r = 1.41, have alpha 0. Up to r =
// 0.35 the colour keeps its full alpha; at r = 0.675, halfway along the fade, it keeps half. The
// colour is not multiplied by alpha, so the blend function has to do that. Nothing is discarded:
// with depth writes on, the clear corners would still write their depth and hide what is drawn
// behind them later.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The overlay: rounded panels (kind 0) and SDF glyphs (kind 1) in framebuffer pixels.
// Corner (0) of a unit square; per instance rect (2), uv rect (3), colour (4) and
// parameters (5: kind, corner radius, softness, and a panel's turn in radians or a glyph's
// growth in field units: an outline is the glyph grown).
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec4 iRect;
layout(location = 3) in vec4 iUv;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iParams;
uniform vec2 uViewportSize;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec2 vHalfSize;
void main() {
    vec2 corner = aCorner * 0.5 + 0.5;
    float grow = iParams.x < 0.5 ? iParams.z + 1.0 : 0.0;
    vec2 p = iRect.xy - grow + corner * (iRect.zw + 2.0 * grow);
    vec2 centre = iRect.xy + 0.5 * iRect.zw;
    vLocal = p - centre;
    if (iParams.x < 0.5 && iParams.w != 0.0) {
        float c = cos(iParams.w), s = sin(iParams.w);
        p = centre + mat2(c, s, -s, c) * vLocal;
    }
    vHalfSize = 0.5 * iRect.zw;
    vUv = mix(iUv.xy, iUv.zw, vec2(corner.x, 1.0 - corner.y));
    vColor = iColor;
    vParams = iParams;
    gl_Position = vec4(p / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
flat in vec2 vHalfSize;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float alpha;
    if (vParams.x < 0.5) {
        float r = min(vParams.y, min(vHalfSize.x, vHalfSize.y));
        vec2 q = abs(vLocal) - vHalfSize + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float soft = max(vParams.z, 0.7);
        alpha = 1.0 - smoothstep(-soft, soft, d);
    } else {
        float field = texture(uAtlas, vUv).r;
        float w = max(fwidth(field) * 0.7, 1e-4) + vParams.z;
        float edge = 0.5 - vParams.w;
        alpha = smoothstep(edge - w, edge + w, field);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// The scene drawn at a share of the frame's pixels, stretched over the frame: one triangle
// that covers it, the scene's texture filtered between its pixels.
inline constexpr const char* kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The scene may fill just a corner of the texture, so uShare shrinks the frame's coordinates to
// that corner. With 800 of 1600 texels drawn, a share of 0.5 maps the right edge to 0.5, exactly
// between texel 799 and texel 800, and the filter would mix in whatever lies outside the corner. A
// uLastUv at the last drawn texel's centre, 799.5 / 1600, stops that. The lower and left edges
// have no such limit here and depend on the texture's wrap mode. Alpha is written as 1, so
// whatever blending left in the scene's alpha does not reach the frame.
inline constexpr const char* kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uShare;
uniform vec2 uLastUv;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, min(vUv * uShare, uLastUv)).rgb, 1.0);
}
)";

}  // namespace render::gl::shaders
