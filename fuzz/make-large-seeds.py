#!/usr/bin/env python3
"""Writes the large and long-line seeds of the fuzz corpus (fuzz/corpus/*/large-*).

Every seed stays below 64 KiB, the longest input CI's short runs take; the
campaign allows longer inputs, which the fuzzer grows from these.
"""
import pathlib

root = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, text):
    data = text.encode("latin-1") if isinstance(text, str) else text
    assert len(data) < 65536, (target, name, len(data))
    (root / target / name).write_bytes(data)


def crlf(text):
    return text.replace("\n", "\r\n")


sample = (root / "fuzz_config_reader" / "sample.zcf").read_text(encoding="latin-1")
write("fuzz_config_reader", "large-long-lines.zcf",
      "#Menu " + "m" * 20000 + ".zmm\n#SNotifySound \\" + "\\".join(["dir"] * 3000) + "\n" + sample)
write("fuzz_config_reader", "large-many-lines.zcf", crlf(sample * 25)[:60000])

menu = "".join(f"#cmd  #NAME(Item {i})  #PATH(\\Windows\\Start Menu\\Programs\\Program {i}.lnk) \n"
               for i in range(700))
write("fuzz_menu_file_large", "large-many-items.zmm", crlf(menu)[:60000])
write("fuzz_menu_file_large", "large-long-lines.zmm",
      "#cmd  #NAME(" + "n" * 30000 + ")  #PATH(" + "\\p" * 5000 + ") \n#cfg #NAME(x" + "(" * 2000 + "\n")

defs = (root / "fuzz_definitions" / "zelmor.0000.def").read_text(encoding="latin-1")
write("fuzz_definitions", "large-many-templates.def",
      "".join(f"#k{i};Kind {i};#A;a:FILE;#B;b:FOLDER;#C;c:ICON;#D;d;#E;e;#F;f;#G;g;#H;h\n"
              for i in range(150)) + defs)
write("fuzz_definitions", "large-long-lines.def",
      "#cmd;" + "N" * 20000 + ";#NAME;" + "L" * 20000 + "\n" + defs + "#cmd  #NAME(" + "v" * 10000 + ")\n")

reg = ["Windows Registry Editor Version 5.00", ""]
for k in range(200):
    reg += [f"[HKEY_CURRENT_USER\\SOFTWARE\\Vendor{k}\\Program\\Settings]",
            f'"text{k}"="value \\"{k}\\" with \\\\ backslash"', f'"n{k}"=dword:{k:08x}', ""]
write("fuzz_registry_store", "large-many-keys.reg", crlf("\n".join(reg)))
write("fuzz_registry_store", "large-long-lines.reg",
      crlf("REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + "k" * 10000 + "]\n\"v\"=\"" + "x" * 20000 + "\"\n"
           "\"b\"=hex:" + ",\\\n  ".join(",".join(["ab"] * 24) for _ in range(150)) + "\n"))

records = ["zelmor-windows 1 4000"]
for i in range(1, 1500, 2):
    records.append(f"{i}\t{1000 + i}\t{i + 1}\t{i % 2}\t{0 if i < 100 else 1}\tClass\\t{i}\tTitle {i} \\\\ \\n")
write("fuzz_window_records_large", "large-many-records", "\n".join(records) + "\n")
write("fuzz_window_records_large", "large-long-lines",
      "zelmor-windows 1 9\n1\t2\t3\t1\t0\t" + "c" * 20000 + "\t" + "t\\" * 15000 + "\n")
write("fuzz_window_records", "windows", "zelmor-windows 1 12\n1\t200\t5\t1\t0\tZelmor\tMenu\n"
      "3\t200\t11\t0\t1\tDialog\tA\\ttab\n7\t300\t9\t1\t0\tzlmcfg\tEditor \\\\ title\n")

write("fuzz_menu_item_compose", "program", "#cmd\n#NAME\nNotes\n#PATH\n\\Windows\\notes.exe\n#ICON\n\\Windows\\i.dll?3\n")
write("fuzz_menu_item_compose", "full-slots",
      "#k\n" + "".join(f"#W{s}\nvalue {s} (x)\n" for s in range(8)))
write("fuzz_menu_item_compose", "large-long-values",
      "#cmd\n#NAME\n" + "n" * 300 + "\n#PATH\n" + "p" * 250 + "\n#A\n" + "a" * 20000 + "\n")
