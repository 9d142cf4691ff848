#!/usr/bin/python3
"""Writes small deterministic stand-in face models into a model-hub cache layout.

The models have the input and output shapes of the real ones (SCRFD 34g_gnkps, ArcFace
w600k_r50, buffalo_l genderage), so the loading and inference code runs unchanged:

* detector: reacts to a bright 128 x 128 square whose centre lies on the 32-pixel grid (the
  test images draw their synthetic faces that way); its boxes and five landmarks put that square
  exactly onto the 112 x 112 alignment template;
* embedder: a fixed random projection of the 4 x 4-pooled aligned face, so the same face gives
  the same embedding and two different textures give nearly orthogonal ones;
* gender/age: a fixed linear map of the mean colour.

Usage: make_stand_in_models.py <HF_HOME>
"""
import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

REVISION = "5eed0000000000000000000000000000000000aa"
DETECTOR_REPO = "public-data/scrfd"
DETECTOR_FILE = "34g_gnkps.onnx"
INSIGHTFACE_REPO = "public-data/insightface"
EMBEDDER_FILE = "models/buffalo_l/w600k_r50.onnx"
GENDERAGE_FILE = "models/buffalo_l/genderage.onnx"

# ArcFace alignment template for a 112 x 112 face.
TEMPLATE = np.array([[38.2946, 51.6963], [73.5318, 51.5014], [56.0252, 71.7366],
                     [41.5493, 92.3655], [70.7299, 92.2041]], dtype=np.float32)
FACE = 128.0  # side of a synthetic face in pixels


def model(nodes, inputs, outputs, inits, name):
    graph = helper.make_graph(nodes, name, inputs, outputs, inits)
    m = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)],
                          producer_name="dosario-stand-in")
    m.ir_version = 6
    onnx.checker.check_model(m)
    return m


def detector():
    inp = helper.make_tensor_value_info("input.1", TensorProto.FLOAT, [1, 3, 640, 640])
    nodes, inits, outs = [], [], []
    kps = (TEMPLATE * (FACE / 112.0) - FACE / 2.0).reshape(-1)  # offsets from the face centre
    for kind, width in (("score", 1), ("bbox", 4), ("kps", 10)):
        for stride in (8, 16, 32):
            cells = 640 // stride
            ch = 2 * width  # two anchors per location
            name = f"{kind}_{stride}"
            if kind == "score" and stride == 32:
                # Mean brightness of the 128 x 128 window centred on each anchor.
                w = np.full((ch, 3, 128, 128), 1.0 / (3 * 128 * 128), dtype=np.float32)
                b = np.zeros(ch, dtype=np.float32)
                nodes.append(helper.make_node("Conv", ["input.1", name + "_w", name + "_b"],
                                              [name + "_c"], kernel_shape=[128, 128],
                                              strides=[32, 32], pads=[64, 64, 64, 64]))
                starts = numpy_helper.from_array(np.array([0, 0], dtype=np.int64), name + "_s0")
                ends = numpy_helper.from_array(np.array([20, 20], dtype=np.int64), name + "_s1")
                axes = numpy_helper.from_array(np.array([2, 3], dtype=np.int64), name + "_sa")
                inits += [starts, ends, axes]
                nodes.append(helper.make_node("Slice", [name + "_c", name + "_s0", name + "_s1",
                                                        name + "_sa"], [name + "_sl"]))
                # Fully covered windows have a mean near 0 (the face) against -1 (background).
                shift = numpy_helper.from_array(np.array([0.2], dtype=np.float32), name + "_sh")
                gain = numpy_helper.from_array(np.array([40.0], dtype=np.float32), name + "_g")
                inits += [shift, gain]
                nodes.append(helper.make_node("Add", [name + "_sl", name + "_sh"], [name + "_a"]))
                nodes.append(helper.make_node("Mul", [name + "_a", name + "_g"], [name + "_m"]))
                nodes.append(helper.make_node("Sigmoid", [name + "_m"], [name + "_map"]))
            else:
                w = np.zeros((ch, 3, stride, stride), dtype=np.float32)
                if kind == "score":
                    b = np.full(ch, -12.0, dtype=np.float32)
                elif kind == "bbox":
                    b = np.full(ch, FACE / 2.0 / stride, dtype=np.float32)
                else:
                    b = np.tile(kps / stride, 2).astype(np.float32)
                nodes.append(helper.make_node("Conv", ["input.1", name + "_w", name + "_b"],
                                              [name + "_c"], kernel_shape=[stride, stride],
                                              strides=[stride, stride]))
                if kind == "score":
                    nodes.append(helper.make_node("Sigmoid", [name + "_c"], [name + "_map"]))
                else:
                    nodes.append(helper.make_node("Identity", [name + "_c"], [name + "_map"]))
            inits += [numpy_helper.from_array(w, name + "_w"), numpy_helper.from_array(b, name + "_b")]
            nodes.append(helper.make_node("Transpose", [name + "_map"], [name + "_t"],
                                          perm=[0, 2, 3, 1]))
            shape = numpy_helper.from_array(np.array([-1, width], dtype=np.int64), name + "_shape")
            inits.append(shape)
            nodes.append(helper.make_node("Reshape", [name + "_t", name + "_shape"], [name]))
            outs.append(helper.make_tensor_value_info(name, TensorProto.FLOAT,
                                                      [cells * cells * 2, width]))
    return model(nodes, [inp], outs, inits, "scrfd_stand_in")


def embedder(rng):
    inp = helper.make_tensor_value_info("input.1", TensorProto.FLOAT, [1, 3, 112, 112])
    out = helper.make_tensor_value_info("683", TensorProto.FLOAT, [1, 512])
    w = rng.standard_normal((512, 3 * 28 * 28)).astype(np.float32) / np.sqrt(3 * 28 * 28)
    b = np.zeros(512, dtype=np.float32)
    nodes = [
        helper.make_node("AveragePool", ["input.1"], ["pooled"], kernel_shape=[4, 4], strides=[4, 4]),
        helper.make_node("Flatten", ["pooled"], ["flat"], axis=1),
        helper.make_node("Gemm", ["flat", "proj_w", "proj_b"], ["683"], transB=1),
    ]
    inits = [numpy_helper.from_array(w, "proj_w"), numpy_helper.from_array(b, "proj_b")]
    return model(nodes, [inp], [out], inits, "arcface_stand_in")


def genderage():
    inp = helper.make_tensor_value_info("data", TensorProto.FLOAT, [1, 3, 96, 96])
    out = helper.make_tensor_value_info("fc1", TensorProto.FLOAT, [1, 3])
    # Mean colour in 0..255 -> (female score, male score, age / 100).
    w = np.array([[0.01, -0.01, 0.001], [0.0, 0.0, 0.001], [-0.01, 0.01, 0.001]], dtype=np.float32).T.copy()
    b = np.array([0.0, 0.0, 0.0], dtype=np.float32)
    nodes = [
        helper.make_node("GlobalAveragePool", ["data"], ["mean"]),
        helper.make_node("Flatten", ["mean"], ["flat"], axis=1),
        helper.make_node("Gemm", ["flat", "ga_w", "ga_b"], ["fc1"], transB=1),
    ]
    inits = [numpy_helper.from_array(w, "ga_w"), numpy_helper.from_array(b, "ga_b")]
    return model(nodes, [inp], [out], inits, "genderage_stand_in")


def place(hf_home, repo, filename, m):
    root = os.path.join(hf_home, "hub", "models--" + repo.replace("/", "--"))
    path = os.path.join(root, "snapshots", REVISION, filename)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(m.SerializeToString())
    os.replace(tmp, path)
    os.makedirs(os.path.join(root, "refs"), exist_ok=True)
    with open(os.path.join(root, "refs", "main"), "w") as f:
        f.write(REVISION)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_stand_in_models.py <HF_HOME>")
    hf_home = sys.argv[1]
    rng = np.random.default_rng(20240521)
    place(hf_home, DETECTOR_REPO, DETECTOR_FILE, detector())
    place(hf_home, INSIGHTFACE_REPO, EMBEDDER_FILE, embedder(rng))
    place(hf_home, INSIGHTFACE_REPO, GENDERAGE_FILE, genderage())


if __name__ == "__main__":
    main()
