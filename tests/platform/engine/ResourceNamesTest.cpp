/*
 * Checks how a font, a particle file and a sprite sheet resolve the picture name written inside
 * them. The helpers build each file as text around a chosen name, the fixture writes it under the
 * assets folder, and the engine class for that kind loads it. A name that leads out of the folder
 * must give no picture, while a name beside the file must still load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Packaged files under assets/, and a picture beside that folder that no file may reach.
class ResourceNames : public EngineFixture {
 protected:
  ResourceNames() {
    previous_ = FileUtils::getInstance().getSearchPaths();
    // Only assets is searched; the outside folder exists on disk but lies below no search path.
    FileUtils::getInstance().setSearchPaths({dir.path() + "assets"});
    for (const char* folder : {"assets/font", "assets/particle", "assets/sheet", "outside"}) {
      FileUtils::getInstance().createDirectory(dir.path() + folder);
    }
    // A valid header, so a load that did reach this file would give a real texture and fail the
    // test instead of passing as a broken picture.
    std::ofstream(dir.path() + "outside/secret.png", std::ios::binary) << pngHeader(40, 30);
    std::ofstream(dir.path() + "assets/font/page.png", std::ios::binary) << pngHeader(64, 64);
  }
  ~ResourceNames() override {
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }
  void write(const std::string& relative, const std::string& content) {
    std::ofstream(dir.path() + "assets/" + relative) << content;
  }

  TempDir dir;
  std::vector<std::string> previous_;
};

std::string fontNaming(const std::string& page) {
  return "common lineHeight=30 base=24 pages=1\npage id=0 file=\"" + page +
         "\"\nchar id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=12 page=0\n";
}

std::string particleNaming(const std::string& texture) {
  return "<plist><dict><key>maxParticles</key><real>10</real><key>textureFileName</key><string>" + texture +
         "</string></dict></plist>";
}

std::string sheetNaming(const std::string& texture) {
  return "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key><string>{{0,0},{8,8}}"
         "</string></dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" +
         texture + "</string></dict></dict></plist>";
}

}  // namespace

TEST_F(ResourceNames, a_name_inside_a_resource_file_reaches_only_its_own_folder) {
  const std::string escape = "../../outside/secret.png";
  // Three ways out: climbing from the file's folder, a path from the root, and a climb that first
  // steps into a folder that was never created.
  for (const std::string& name : {escape, std::string("/") + dir.path() + "outside/secret.png",
                                  std::string("sub/../../../outside/secret.png")}) {
    SCOPED_TRACE(name);
    write("font/evil.fnt", fontNaming(name));
    // The kinds refuse differently: the font does not load at all, the particle system is created
    // without a texture, and the sheet keeps its frame on a placeholder texture.
    EXPECT_EQ(BitmapFont::load("font/evil.fnt"), nullptr);

    write("particle/evil.plist", particleNaming(name));
    EXPECT_EQ(ParticleSystem::create("particle/evil.plist")->getTexture(), nullptr);

    write("sheet/evil.plist", sheetNaming(name));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet/evil.plist"));
    EXPECT_TRUE(cache.getSpriteFrameByName("f.png")->getTexture()->isMissing());
    cache.removeSpriteFramesFromFile("sheet/evil.plist");
    // The next name is written to the same three paths, so nothing cached for this one may remain.
    Director::getInstance()->purgeCachedData();
  }

  // The same files naming a picture beside them still load it.
  write("font/good.fnt", fontNaming("page.png"));
  const auto font = BitmapFont::load("font/good.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->getPage()->isMissing());
  std::ofstream(dir.path() + "assets/particle/spark.png", std::ios::binary) << pngHeader(8, 8);
  write("particle/good.plist", particleNaming("spark.png"));
  ASSERT_NE(ParticleSystem::create("particle/good.plist")->getTexture(), nullptr);
}
