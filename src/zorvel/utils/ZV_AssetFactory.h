#pragma once
// The game's catalogue of pictures and sounds, a key space apart from the trainer's AssetFactory:
// many names repeat the trainer's (ImgBg, ImgBtnBack, Img0) and stand for the game's own pictures.
// Every call of create() makes a new image object, so one picture can stand on the screen many
// times (digits, birds, dots); objects of one name share the picture, painted once on first use.
#include "platform/Bitmap.h"
#include "platform/Sound.h"

class ZV_AssetFactory {
public:
    ZV_AssetFactory() = delete;

    // A new image object of the named picture (null for a name not in the game's catalogue), with
    // smoothing off unless asked for: the holders and screens turn it on for what they scale.
    static platform::BitmapPtr create(const char* name, bool smoothing = false);
    // The named sound, synthesized once and shared (null for a name not in the game's catalogue).
    static platform::SoundDataPtr sound(const char* name);

    // Sounds.
    static constexpr const char* SndClick = "SndClick";
    static constexpr const char* SndWon = "SndWon";
    static constexpr const char* SndLost = "SndLost";
    static constexpr const char* SndWhoosh = "SndWhoosh";
    static constexpr const char* SndPoof = "SndPoof";
    static constexpr const char* SndExplosion = "SndExplosion";
    static constexpr const char* SndSplit = "SndSplit";
    static constexpr const char* SndTrash = "SndTrash";

    // Pictures.
    static constexpr const char* ImgBg = "ImgBg";
    static constexpr const char* ImgBtnBack = "ImgBtnBack";
    static constexpr const char* ImgBtnBackH = "ImgBtnBackH";
    static constexpr const char* ImgYouWonPanel = "ImgYouWonPanel";
    static constexpr const char* ImgYouLostPanel = "ImgYouLostPanel";
    static constexpr const char* ImgYouWonStars1 = "ImgYouWonStars1";
    static constexpr const char* ImgYouWonStars2 = "ImgYouWonStars2";
    static constexpr const char* ImgYouWonStars3 = "ImgYouWonStars3";
    static constexpr const char* ImgYouWonSingleBigStar = "ImgYouWonSingleBigStar";
    static constexpr const char* ImgBtn_Restart = "ImgBtn_Restart";
    static constexpr const char* ImgBtn_Restart_H = "ImgBtn_Restart_H";
    static constexpr const char* ImgBtn_1 = "ImgBtn_1";
    static constexpr const char* ImgBtn_1_H = "ImgBtn_1_H";
    static constexpr const char* ImgBtn_Disabled = "ImgBtn_Disabled";
    static constexpr const char* ImgStars_0 = "ImgStars_0";
    static constexpr const char* ImgStars_1 = "ImgStars_1";
    static constexpr const char* ImgStars_2 = "ImgStars_2";
    static constexpr const char* ImgStars_3 = "ImgStars_3";
    static constexpr const char* ImgStar = "ImgStar";
    static constexpr const char* Img0 = "Img0";
    static constexpr const char* Img1 = "Img1";
    static constexpr const char* Img2 = "Img2";
    static constexpr const char* Img3 = "Img3";
    static constexpr const char* Img4 = "Img4";
    static constexpr const char* Img5 = "Img5";
    static constexpr const char* Img6 = "Img6";
    static constexpr const char* Img7 = "Img7";
    static constexpr const char* Img8 = "Img8";
    static constexpr const char* Img9 = "Img9";
    static constexpr const char* Img0W = "Img0W";
    static constexpr const char* Img1W = "Img1W";
    static constexpr const char* Img2W = "Img2W";
    static constexpr const char* Img3W = "Img3W";
    static constexpr const char* Img4W = "Img4W";
    static constexpr const char* Img5W = "Img5W";
    static constexpr const char* Img6W = "Img6W";
    static constexpr const char* Img7W = "Img7W";
    static constexpr const char* Img8W = "Img8W";
    static constexpr const char* Img9W = "Img9W";
    static constexpr const char* ImgQuestion = "ImgQuestion";
    static constexpr const char* ImgPlus = "ImgPlus";
    static constexpr const char* ImgMinus = "ImgMinus";
    static constexpr const char* ImgEquals = "ImgEquals";
    static constexpr const char* ImgMultiplyEN = "ImgMultiplyEN";
    static constexpr const char* ImgDivideEN = "ImgDivideEN";
    static constexpr const char* ImgMultiply = "ImgMultiply";
    static constexpr const char* ImgDivide = "ImgDivide";
    static constexpr const char* ImgSling = "ImgSling";
    static constexpr const char* ImgSlingFront = "ImgSlingFront";
    static constexpr const char* ImgBtn_SplitBird = "ImgBtn_SplitBird";
    static constexpr const char* BirdInSling = "BirdInSling";
    static constexpr const char* BirdTrjectory = "BirdTrjectory";
    static constexpr const char* Bird = "Bird";
    static constexpr const char* ImgPhysicsBrick110x12 = "ImgPhysicsBrick110x12";
    static constexpr const char* ImgPhysicsWheel20 = "ImgPhysicsWheel20";
    static constexpr const char* ImgTarget = "ImgTarget";
    static constexpr const char* ImgDefence1 = "ImgDefence1";
    static constexpr const char* ImgDefence2 = "ImgDefence2";
    static constexpr const char* ImgDefence3 = "ImgDefence3";
    static constexpr const char* ImgDefence4 = "ImgDefence4";
    static constexpr const char* ImgDefence5 = "ImgDefence5";
    static constexpr const char* ImgDefence6 = "ImgDefence6";
    static constexpr const char* ImgDefence7 = "ImgDefence7";
    static constexpr const char* ImgDefence8 = "ImgDefence8";
    static constexpr const char* ImgDefence9 = "ImgDefence9";
    static constexpr const char* ImgDefence10 = "ImgDefence10";
    static constexpr const char* ImgExplosionPff = "ImgExplosionPff";
    static constexpr const char* ImgExplosionCartFire = "ImgExplosionCartFire";
    static constexpr const char* ImgExplosionCartSpark = "ImgExplosionCartSpark";
    static constexpr const char* ImgExplosionCartCloud = "ImgExplosionCartCloud";
    static constexpr const char* ImgExplosionBaseFire = "ImgExplosionBaseFire";
    static constexpr const char* ImgExplosionBaseSpark = "ImgExplosionBaseSpark";
    static constexpr const char* ImgExplosionBaseCloud = "ImgExplosionBaseCloud";
};
