// .NET's own BinaryFormatter on the save record, for the tests that check our encoder and
// decoder against it. Built as Gunwake.exe so the assembly name, and with it the library
// record of every stream it writes, matches the game's save file.
//
//   mono Gunwake.exe write FILE money talentMoneySpent selectedGun TALENTS GUNS
//       TALENTS and GUNS are comma-separated Int32 lists; "" is an empty array, "null" none.
//   mono Gunwake.exe read FILE
//       prints money=..;talentMoneySpent=..;selectedGun=..;talentLevel=..;gunLevel=..
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class SaveData {
    public int money;
    public int talentMoneySpent;
    public int selectedGun;
    public int[] talentLevel = new int[10];
    public int[] gunLevel = new int[] { 2, 1, 1 };
}

public static class SaveTool {
    static int[] ParseList(string text) {
        if (text == "null") return null;
        if (text == "") return new int[0];
        string[] parts = text.Split(',');
        int[] values = new int[parts.Length];
        for (int i = 0; i < parts.Length; ++i) values[i] = int.Parse(parts[i]);
        return values;
    }

    static string FormatList(int[] values) {
        return values == null ? "null" : string.Join(",", values);
    }

    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        if (args.Length == 7 && args[0] == "write") {
            var data = new SaveData {
                money = int.Parse(args[2]),
                talentMoneySpent = int.Parse(args[3]),
                selectedGun = int.Parse(args[4]),
                talentLevel = ParseList(args[5]),
                gunLevel = ParseList(args[6]),
            };
            using (var stream = File.Create(args[1])) formatter.Serialize(stream, data);
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            SaveData data;
            using (var stream = File.OpenRead(args[1])) data = (SaveData)formatter.Deserialize(stream);
            Console.Write("money=" + data.money + ";talentMoneySpent=" + data.talentMoneySpent +
                          ";selectedGun=" + data.selectedGun + ";talentLevel=" +
                          FormatList(data.talentLevel) + ";gunLevel=" + FormatList(data.gunLevel));
            return 0;
        }
        Console.Error.WriteLine("usage: Gunwake.exe write FILE money spent gun TALENTS GUNS | read FILE");
        return 2;
    }
}
