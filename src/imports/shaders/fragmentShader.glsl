// Ray-marched Schwarzschild black hole: a thin accretion disk, lensed stars and a nebula.
// Lengths are in Schwarzschild radii, measured from the hole at HOLE_POS. STEP and NSTEPS are
// defined ahead of this file by the program that builds it.

in vec2 uv;
out vec4 FragColor;

uniform vec2 resolution;
uniform float time;
uniform sampler2D bg_texture;
uniform sampler2D star_texture;
uniform sampler2D disk_texture;
uniform vec3 cam_pos;
uniform vec3 cam_dir;
uniform vec3 cam_up;
uniform float fov;
uniform vec3 cam_vel;
uniform int accretion_disk;
uniform int use_disk_texture;
uniform int doppler_shift;
uniform int lorentz_transform;
uniform int beaming;

const float PI = 3.14159265359;
const vec3 HOLE_POS = vec3(0.0, 0.5, -16.0);
const float HORIZON = 1.0;
const float DISK_INNER = 3.0; // innermost stable circular orbit
const float DISK_OUTER = 8.0;
// An outgoing ray beyond this radius bends by less than a pixel more.
const float ESCAPE_RADIUS = 30.0;
// Bending falls off as 1/r^4, so the step may grow as r^2 away from the photon sphere.
const float STEP_GROWTH = 0.25;
const float DISK_TEMPERATURE = 4300.0; // Kelvin at the hottest ring
const float EXPOSURE = 1.6;
const int MAX_CROSSINGS = 3; // later images of the disk are thinner than a pixel

// Colour of a black body at temperature t (Kelvin), normalised to its brightest channel.
vec3 blackbody(float t) {
    const vec3 lambda = vec3(0.610, 0.550, 0.465); // micrometres
    const vec3 lambda5 = lambda * lambda * lambda * lambda * lambda;
    vec3 planck = 1.0 / (lambda5 * (exp(14388.0 / (lambda * max(t, 500.0))) - 1.0));
    vec3 tint = planck / max(planck.r, max(planck.g, planck.b));
    return tint * tint; // richer than the bare curve, which reads as grey on screen
}

vec3 toLinear(vec3 c) {
    return c * c;
}

// Nebula as an equirectangular map around the z axis, away from where the camera mostly looks.
vec3 nebula(vec3 d) {
    vec2 tc = vec2(atan(d.y, d.x) / (2.0 * PI) + 0.5, asin(clamp(d.z, -1.0, 1.0)) / PI + 0.5);
    return toLinear(textureLod(bg_texture, tc, 0.0).rgb);
}

// Stars on the six faces of a cube: points stay round everywhere, seams fall between stars.
vec3 stars(vec3 d) {
    vec3 a = abs(d);
    vec2 st;
    float face;
    if (a.x >= a.y && a.x >= a.z) {
        st = d.yz / a.x;
        face = d.x > 0.0 ? 0.0 : 1.0;
    } else if (a.y >= a.z) {
        st = d.xz / a.y;
        face = d.y > 0.0 ? 2.0 : 3.0;
    } else {
        st = d.xy / a.z;
        face = d.z > 0.0 ? 4.0 : 5.0;
    }
    vec2 tc = st * 0.75 + vec2(0.37, 0.61) * face;
    return toLinear(textureLod(star_texture, tc, 0.0).rgb);
}

vec3 sky(vec3 d) {
    return nebula(d) * 0.7 + stars(d);
}

// The camera's ray direction seen from the hole's rest frame (relativistic aberration).
vec3 aberrate(vec3 d) {
    float beta = length(cam_vel);
    if (beta < 1e-5) {
        return d;
    }
    beta = min(beta, 0.99);
    vec3 n = cam_vel / length(cam_vel);
    float gamma = 1.0 / sqrt(1.0 - beta * beta);
    float along = dot(d, n);
    vec3 moved = d + n * ((gamma - 1.0) * along + gamma * beta);
    return normalize(moved / (gamma * (1.0 + beta * along)));
}

// Light emitted where the ray crosses the disk plane: crossing holds the point's x and z and how
// fast the disk there moves towards the camera along the ray, as a share of its orbital speed.
// Returns premultiplied colour in rgb and opacity in a.
vec4 diskSample(vec3 crossing) {
    vec3 hit = vec3(crossing.x, 0.0, crossing.y);
    float r = length(hit.xz);
    float edge = smoothstep(DISK_INNER, DISK_INNER + 0.35, r) *
                 (1.0 - smoothstep(DISK_OUTER - 2.5, DISK_OUTER, r));

    // Powers are taken as roots and products: every group of pixels runs this at least once, and
    // a software rasteriser makes each pow a logarithm and an exponential.
    // Keplerian shear: the inner rings run ahead of the outer ones.
    float spin = 2.0 * time / (r * sqrt(r));
    float angle = atan(hit.z, hit.x) + spin;
    float radial = (r - DISK_INNER) / (DISK_OUTER - DISK_INNER);

    float density;
    vec3 pattern;
    if (use_disk_texture == 1) {
        vec4 texel = textureLod(disk_texture, vec2(radial, angle / (2.0 * PI)), 0.0);
        pattern = toLinear(texel.rgb) * 1.4;
        density = min(texel.a * 1.3, 1.0);
    } else {
        float rings = 0.65 + 0.35 * sin(r * 9.0) * sin(r * 3.7 + 1.3);
        pattern = vec3(rings);
        density = 0.85;
    }

    // Thin-disk temperature profile, hottest a little outside the inner edge.
    float profile = sqrt(sqrt(max((1.0 - sqrt(DISK_INNER / r)) / (r * r * r), 0.0))) / 0.2144;
    float temperature = DISK_TEMPERATURE * profile;

    // Orbital speed seen by a static observer, and the Doppler factor towards the camera.
    float beta = min(sqrt(0.5 / (r - 1.0)), 0.99);
    float towards = crossing.z;
    float g = 1.0 / (1.0 - beta * towards);
    if (lorentz_transform == 1) {
        g *= sqrt(1.0 - beta * beta);
    }
    float redshift = sqrt(1.0 - HORIZON / r);

    float shift = doppler_shift == 1 ? g * redshift : 1.0;
    float brightness = profile * profile * profile * profile * 0.8;
    if (beaming == 1) {
        brightness *= min(g * g * g * g, 16.0);
    }
    vec3 colour = blackbody(temperature * shift) * brightness * pattern;
    float alpha = clamp(density * edge, 0.0, 1.0);
    return vec4(colour * alpha, alpha);
}

void main() {
    vec2 p = (gl_FragCoord.xy - 0.5 * resolution) / resolution.y;
    float scale = 2.0 * tan(radians(fov) * 0.5);
    vec3 forward = normalize(cam_dir);
    vec3 right = cross(forward, cam_up);
    if (dot(right, right) < 1e-8) {
        right = cross(forward, vec3(0.0, 0.0, -1.0));
    }
    right = normalize(right);
    vec3 up = cross(right, forward);
    vec3 dir = normalize(forward + (p.x * right + p.y * up) * scale);
    if (lorentz_transform == 1) {
        dir = aberrate(dir);
    }

    vec3 pos = cam_pos - HOLE_POS;
    vec3 vel = dir;
    vec3 momentum = cross(pos, vel);
    float h2 = dot(momentum, momentum);

    // Disk crossings are only recorded here and shaded after the march: a software rasteriser
    // runs a branch inside the loop for every pixel whenever any pixel beside it takes it.
    // Three floats a crossing, not the point and the direction: six would not stay in a CPU's
    // vector registers through the march.
    vec3 cross0 = vec3(0.0), cross1 = vec3(0.0), cross2 = vec3(0.0);
    int hits = 0;
    // The squared radius is carried from one step to the next: a software rasteriser would
    // take it again. Roots are taken inverse, and the pull's one division is shared by the
    // three components.
    float r2 = dot(pos, pos);
    bool captured = r2 < HORIZON * HORIZON;
    int steps = 0;
    // The march ends at the last crossing the shading takes.
    for (int i = 0; i < NSTEPS && !captured && hits < MAX_CROSSINGS; ++i) {
        steps = i + 1;
        float ds = STEP * max(1.0, r2 * STEP_GROWTH);
        float dt = ds * inversesqrt(dot(vel, vel));
        float invR = inversesqrt(r2);
        float invR2 = invR * invR;
        vel += pos * (-1.5 * h2 * dt * invR2 * invR2 * invR);
        vec3 prev = pos;
        pos += vel * dt;

        // A loop run at most once rather than an if: a software rasteriser skips a loop that no
        // pixel beside it enters, where it would run an if's body for all of them.
        for (bool crossed = accretion_disk == 1 && prev.y * pos.y < 0.0; crossed; crossed = false) {
            vec3 hit = mix(prev, pos, prev.y / (prev.y - pos.y));
            // Run for every pixel of a group one of which crosses: squared radii spare a root.
            float rh2 = dot(hit.xz, hit.xz);
            if (rh2 > DISK_INNER * DISK_INNER && rh2 < DISK_OUTER * DISK_OUTER) {
                // The orbit runs along (z, 0, -x) / r.
                float towards = (hit.x * vel.z - hit.z * vel.x) * inversesqrt(rh2 * dot(vel, vel));
                vec3 crossing = vec3(hit.x, hit.z, towards);
                if (hits == 0) {
                    cross0 = crossing;
                } else if (hits == 1) {
                    cross1 = crossing;
                } else {
                    cross2 = crossing;
                }
                hits += 1;
            }
        }

        r2 = dot(pos, pos);
        if (r2 < HORIZON * HORIZON) {
            captured = true;
        } else if (r2 > ESCAPE_RADIUS * ESCAPE_RADIUS && dot(pos, vel) > 0.0) {
            break;
        }
    }

    // A software rasteriser runs both sides of a branch for a group of pixels if any of them
    // takes it, but leaves a loop as soon as none of them goes on: so the disk is shaded in a
    // loop over the crossings, once for each crossing the group has, and not at all for the sky
    // far from the disk.
    vec3 colour = vec3(0.0);
    float opacity = 0.0;
    for (int k = 0; k < hits; ++k) {
        vec4 light = diskSample(k == 0 ? cross0 : (k == 1 ? cross1 : cross2));
        colour += (1.0 - opacity) * light.rgb;
        opacity += (1.0 - opacity) * light.a;
    }
    if (!captured && hits < MAX_CROSSINGS) {
        colour += (1.0 - opacity) * sky(normalize(vel));
    }

    colour = vec3(1.0) - exp(-colour * EXPOSURE);
    FragColor = vec4(sqrt(colour), 1.0);
#ifdef COUNT_STEPS
    FragColor = vec4(float(steps) / float(NSTEPS), 0.0, 0.0, 1.0);
#endif
}
