#pragma once
// The pole-region astronomy as one include: tables and catalogues, time scales and sidereal time,
// proper motion, apparent place, refraction, the stored site and centre, and the pole targets.

#include "app/astronomy/angles.h"
#include "app/astronomy/apparent_place.h"
#include "app/astronomy/catalogues.h"
#include "app/astronomy/ecliptic.h"
#include "app/astronomy/pole_targets.h"
#include "app/astronomy/precession.h"
#include "app/astronomy/proper_motion.h"
#include "app/astronomy/refraction.h"
#include "app/astronomy/sidereal_time.h"
#include "app/astronomy/stored_site.h"
#include "app/astronomy/tables.h"
