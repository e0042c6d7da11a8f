// The page around the game: the menus, the boxes, the splash, the
// instructions and ending windows, the music and the roster's storage. The
// game itself (tovik.js, tovik.wasm) runs on the browser toolkit
// (platform/web): it reads the queue kept here at its own pump points and
// calls back the functions of Tovik below.
'use strict';

const Tovik = (() => {
  // Kinds of events, as platform/web/plateforme_web.cpp unpacks them.
  const TOUCHE = 100000, MENU = 200000, REPONSE = 300000, TAILLE = 400000, OUVRIR = 500000,
    MENU_OUVERT = 600000;
  const FLECHES = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
  const FOND = '#1c1a24';
  const $ = (id) => document.getElementById(id);

  const T = {
    file: [],
    réveil: null,
    canevas: $('plateau'),
    ctx: null,
    dessins: [],
    étirés: new Map(),
    boîte: null, // the open box: {ouiNon, saisie}
    terminé: false,
    étatJeu: { niveau: 0, niveauMax: 0, ligne: 0, colonne: 0, boules: 0 },
    plateaux: { nombre: 0, temps: 0, premier: 0 },
    // When the page was ready for the splash's key, got it, opened the name
    // box and had its answer (performance.now()): what the page waited for
    // the player, which its benchmark leaves out.
    marques: {},
    peinture: { complète: false, images: 0 },
  };
  let premierPlateau;
  const plateauDessiné = new Promise((r) => { premierPlateau = r; });
  T.ctx = T.canevas.getContext('2d', { alpha: false });

  // ---- The queue the game reads, and its waits. Each event keeps the
  // moment the player made it: a menu opened while the game was busy holds
  // the board from that moment, not from when the game heard of it.
  T.pousser = (n) => {
    T.file.push([n, performance.now()]);
    if (T.réveil) T.réveil();
  };
  T.instantPris = 0;
  T.prochainÉvénement = () => {
    if (!T.file.length) return 0;
    const [n, instant] = T.file.shift();
    T.instantPris = instant;
    return n;
  };
  T.attendre = (ms, réveillable) => new Promise((résoudre) => {
    let minuterie = 0;
    const fin = () => {
      clearTimeout(minuterie);
      if (T.réveil === fin) T.réveil = null;
      résoudre();
    };
    if (réveillable && T.file.length) { résoudre(); return; }
    minuterie = setTimeout(fin, Math.max(0, Math.min(ms, 2 ** 31 - 1)));
    if (réveillable) T.réveil = fin;
  });

  // ---- Pictures: decoded by the browser, stretched once to each size they
  // are drawn at, then copied pixel for pixel.
  async function décoderOctets(nom, octets) {
    try {
      const image = await createImageBitmap(new Blob([octets]),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'default' });
      T.dessins.push(image);
      return { numéro: T.dessins.length - 1, largeur: image.width, hauteur: image.height };
    } catch (e) {
      console.error(`tovik: ${nom} : ${e}`);
      return null;
    }
  }
  // The game's pictures are decoded all at once as soon as the files are
  // there, while the splash waits for its key: start-up then finds them
  // ready. The game still hands the bytes it read; they are decoded anew
  // unless they are the very bytes decoded ahead.
  T.prédécodés = new Map();
  T.prédécoder = (FS) => {
    for (const nom of FS.readdir('/tovik')) {
      if (!/\.(gif|jpe?g)$/i.test(nom)) continue;
      const octets = FS.readFile(`/tovik/${nom}`);
      T.prédécodés.set(nom, { octets, résultat: décoderOctets(nom, octets) });
    }
  };
  const mêmes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
  T.décoder = async (nom, octets) => {
    const avant = T.prédécodés.get(nom);
    if (avant && mêmes(avant.octets, octets)) return avant.résultat;
    return décoderOctets(nom, octets);
  };
  function àLaTaille(n, l, h) {
    const source = T.dessins[n];
    if (source.width === l && source.height === h) return source;
    const clé = `${n}:${l}x${h}`;
    let étiré = T.étirés.get(clé);
    if (!étiré) {
      étiré = document.createElement('canvas');
      étiré.width = l;
      étiré.height = h;
      const c = étiré.getContext('2d');
      c.imageSmoothingEnabled = true;
      c.imageSmoothingQuality = 'high';
      c.drawImage(source, 0, 0, l, h);
      T.étirés.set(clé, étiré);
    }
    return étiré;
  }
  T.zone = (x, y, l, h, complète) => {
    const c = T.ctx;
    c.save();
    c.beginPath();
    c.rect(x, y, l, h);
    c.clip();
    c.fillStyle = FOND;
    c.fillRect(x, y, l, h);
    T.peinture = { complète: !!complète, images: 0 };
  };
  T.dessiner = (n, x, y, l, h) => {
    T.ctx.drawImage(àLaTaille(n, l, h), x, y);
    T.peinture.images++;
  };
  T.finZone = () => {
    T.ctx.restore();
    if (T.peinture.complète && T.peinture.images > 0) {
      T.plateaux.nombre++;
      T.plateaux.temps = performance.now();
      if (!T.plateaux.premier) {
        T.plateaux.premier = T.plateaux.temps;
        premierPlateau();
      }
    }
  };
  T.état = (niveau, niveauMax, ligne, colonne, boules) => {
    T.étatJeu = { niveau, niveauMax, ligne, colonne, boules };
  };

  // The canvas has as many pixels as the screen shows: the board is drawn
  // crisp, whatever the window's size and the display's scale.
  function dimensionner() {
    const r = $('zone').getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const l = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (T.canevas.width === l && T.canevas.height === h) return;
    T.canevas.width = l;
    T.canevas.height = h;
    T.étirés.clear();
    T.pousser(TAILLE);
  }
  new ResizeObserver(dimensionner).observe($('zone'));
  dimensionner();

  // ---- Texts of the windows, the same as the desktop's (engine/textes.h).
  const marquer = (nom) => { if (!(nom in T.marques)) T.marques[nom] = performance.now(); };
  T.textes = (crédit, citation, but, raine, félicitation, pasDuSektor) => {
    marquer('prêt');
    $('EtiIntro0').textContent = crédit;
    $('EtiIntro1').textContent = citation;
    $('EtiTexte6').textContent = but;
    $('EtiTexte2').textContent = raine;
    $('EtiMisc1').textContent = félicitation;
    $('EtiSektorPas').textContent = pasDuSektor;
  };
  T.titre = (titre) => { document.title = titre; };

  // ---- The splash: a key that types a character opens the game; after
  // five seconds it shows its second picture and its texts.
  const splash = $('splash');
  splash.focus();
  setTimeout(() => {
    if (splash.hidden) return;
    $('ImgWallpaper').src = 'images/demonspic1.jpg';
    $('EtiIntro0').hidden = false;
    $('EtiIntro1').hidden = false;
  }, 5000);
  function clavierSplash(e) {
    e.preventDefault();
    const caractère = (e.key.length === 1 || e.key === 'Enter') && !e.ctrlKey && !e.altKey && !e.metaKey;
    if (!caractère) return;
    fermerSplash();
  }
  function fermerSplash() {
    marquer('touche');
    splash.hidden = true;
    T.canevas.focus();
    T.pousser(OUVRIR);
  }
  // The splash is drawn at its design's size where the page has room, made
  // smaller as a whole where it has not.
  function ajusterSplash() {
    const f = $('frmSplash');
    const échelle = Math.min(1, window.innerWidth / f.offsetWidth, window.innerHeight / f.offsetHeight);
    f.style.transform = échelle < 1 ? `scale(${échelle})` : '';
  }
  window.addEventListener('resize', ajusterSplash);
  ajusterSplash();

  // ---- The menu bar, as the desktop's: the game hands it over at start
  // (engine/menus.h), with the numbers of the commands of the page's other
  // controls (C). An "&" marks an access key.
  let MENUS = [], niveaux = [], entrées = [], itemNiveauxDuJeu = null, C = null;
  // A command of a control of the page, once the game has told its number:
  // before, there is no game to ask.
  const commandeDePage = (nom) => { if (C) T.pousser(MENU + C[nom]); };
  const touche = (titre) => titre[titre.indexOf('&') + 1].toLowerCase();
  function libellé(bouton, titre) {
    const i = titre.indexOf('&');
    bouton.append(titre.slice(0, i));
    const u = document.createElement('u');
    u.textContent = titre[i + 1];
    bouton.append(u, titre.slice(i + 2));
    bouton.setAttribute('aria-keyshortcuts', `Alt+${titre[i + 1].toUpperCase()}`);
  }
  const barre = $('menus');
  // Where the bar is too wide for the page, one button opens the same
  // entries as a list (ajusterBarre).
  const boutonListe = document.createElement('button');
  boutonListe.id = 'menuListe';
  boutonListe.tabIndex = -1;
  boutonListe.textContent = 'Menu';
  boutonListe.setAttribute('aria-haspopup', 'true');
  const listeBarre = document.createElement('div');
  listeBarre.id = 'entrees';
  barre.append(boutonListe, listeBarre);
  T.menus = (table) => {
    C = table.commandes;
    MENUS = table.menus;
    for (const m of MENUS)
      for (const it of m.items || []) {
        // The page's own file picker opens the pack.
        if (it.cmd === C.ouvrirRecueil) it.action = () => choisirRecueil();
        if (it.cochable) niveaux.push(it);
        if (it.cmd === C.niveauxDuJeu) itemNiveauxDuJeu = it;
      }
    entrées = MENUS.map(construireEntrée);
    ajusterBarre();
  };
  function construireEntrée(m, index) {
    const entrée = document.createElement('div');
    entrée.className = 'entree';
    const titre = document.createElement('button');
    titre.id = m.nom;
    titre.tabIndex = -1;
    titre.setAttribute('role', 'menuitem');
    libellé(titre, m.titre);
    entrée.append(titre);
    m.bouton = titre;
    if (m.items) {
      titre.setAttribute('aria-haspopup', 'true');
      const menu = document.createElement('div');
      menu.className = 'menu';
      menu.setAttribute('role', 'menu');
      menu.hidden = true;
      for (const it of m.items) {
        if (!it.titre) {
          const hr = document.createElement('hr');
          hr.id = it.nom;
          menu.append(hr);
          continue;
        }
        const b = document.createElement('button');
        b.className = it.nom;
        b.tabIndex = -1;
        b.setAttribute('role', 'menuitem');
        libellé(b, it.titre);
        b.disabled = it.actif === false;
        if (it.cmd) b.dataset.cmd = it.cmd;
        b.addEventListener('click', () => {
          fermerMenus();
          if (it.action) it.action(); else commande(it.cmd);
        });
        it.bouton = b;
        menu.append(b);
      }
      entrée.append(menu);
      m.menu = menu;
    }
    titre.addEventListener('mousedown', (e) => {
      e.preventDefault();
      if (T.ouvert === index) fermerMenus(true); else activerEntrée(index, false);
    });
    listeBarre.append(entrée);
    return entrée;
  }
  T.ouvert = -1; // the open menu
  T.barre = false; // the bar has the keyboard (after Alt)
  // While a menu is open nothing moves on the board, as on the desktop: the
  // game is told when the first opens and when the last closes (once the
  // page's handler is over, so that going from one menu to the next is no
  // change).
  let menusDits = false;
  const listeOuverte = () => barre.classList.contains('liste');
  function direMenus() {
    queueMicrotask(() => {
      const ouverts = T.ouvert >= 0 || listeOuverte();
      if (ouverts === menusDits) return;
      menusDits = ouverts;
      T.pousser(MENU_OUVERT + (ouverts ? 1 : 0));
    });
  }
  function commande(cmd) {
    T.canevas.focus();
    if (cmd) T.pousser(MENU + cmd);
  }
  // garderListe: the list of the folded bar stays open (going from one of
  // its menus to another).
  function fermerMenus(garderListe) {
    if (!garderListe) barre.classList.remove('liste');
    for (const m of MENUS) if (m.menu) m.menu.hidden = true;
    entrées.forEach((e) => e.classList.remove('ouverte'));
    T.ouvert = -1;
    T.barre = false;
    direMenus();
    if (barre.contains(document.activeElement)) T.canevas.focus();
  }
  function itemsActifs(m) {
    return m.items.filter((it) => it.bouton && !it.bouton.disabled && !it.bouton.hidden);
  }
  // Opens a menu with its first item under the keyboard, or runs a command
  // of the bar itself.
  function activerEntrée(index, clavier) {
    const m = MENUS[index];
    fermerMenus(!!m.items);
    if (!m.items) { commande(m.cmd); return; }
    m.menu.hidden = false;
    entrées[index].classList.add('ouverte');
    T.ouvert = index;
    direMenus();
    const premier = itemsActifs(m)[0];
    if (premier && clavier) premier.bouton.focus(); else m.bouton.focus();
  }
  // The entry of an access key. Two entries share one ("&Auteur" and
  // "&Auto-Destruction"): the key then only moves the keyboard from one to
  // the other on the bar, and Enter chooses.
  function parTouche(lettre) {
    const avec = MENUS.map((m, i) => i).filter((i) => touche(MENUS[i].titre) === lettre);
    if (avec.length === 1) { activerEntrée(avec[0], true); return true; }
    if (!avec.length) return false;
    const ici = MENUS.findIndex((m) => m.bouton === document.activeElement);
    const suivante = avec.find((i) => i > ici);
    fermerMenus();
    T.barre = true;
    MENUS[suivante === undefined ? avec[0] : suivante].bouton.focus();
    return true;
  }
  function clavierMenus(e) {
    const lettre = e.code.startsWith('Key') ? e.code.slice(3).toLowerCase() : e.key.toLowerCase();
    if (T.ouvert >= 0) {
      const m = MENUS[T.ouvert];
      const actifs = itemsActifs(m);
      const ici = actifs.findIndex((it) => it.bouton === document.activeElement);
      const aller = (pas) => {
        if (!actifs.length) return;
        const i = ici < 0 ? (pas > 0 ? 0 : actifs.length - 1) : (ici + pas + actifs.length) % actifs.length;
        actifs[i].bouton.focus();
      };
      const voisin = (pas) => activerEntrée((T.ouvert + pas + MENUS.length) % MENUS.length, true);
      switch (e.key) {
        case 'ArrowDown': aller(1); break;
        case 'ArrowUp': aller(-1); break;
        case 'ArrowRight': voisin(1); break;
        case 'ArrowLeft': voisin(-1); break;
        case 'Escape': { const i = T.ouvert; fermerMenus(); T.barre = true; MENUS[i].bouton.focus(); break; }
        case 'Enter': case ' ':
          if (ici >= 0) actifs[ici].bouton.click();
          break;
        case 'Tab': break;
        default: {
          if (e.key === 'Alt') return false;
          // An access key: the item that has it, the next of them when
          // several share it.
          const avec = actifs.filter((it) => touche(it.titre) === lettre);
          if (avec.length === 1) avec[0].bouton.click();
          else if (avec.length > 1) {
            const suivant = avec.find((it) => actifs.indexOf(it) > ici) || avec[0];
            suivant.bouton.focus();
          } else if (e.altKey) parTouche(lettre);
        }
      }
      return true;
    }
    if (T.barre) {
      const ici = MENUS.findIndex((m) => m.bouton === document.activeElement);
      switch (e.key) {
        case 'ArrowRight': MENUS[(ici + 1) % MENUS.length].bouton.focus(); break;
        case 'ArrowLeft': MENUS[(ici + MENUS.length - 1) % MENUS.length].bouton.focus(); break;
        case 'ArrowDown': case 'Enter': case ' ': activerEntrée(Math.max(0, ici), true); break;
        case 'Escape': fermerMenus(); break;
        default: {
          if (e.key === 'Alt') { fermerMenus(); break; }
          parTouche(lettre);
        }
      }
      return true;
    }
    if (e.altKey && !e.ctrlKey && !e.metaKey && e.key !== 'Alt') {
      if (parTouche(lettre)) return true;
    }
    return false;
  }
  document.addEventListener('mousedown', (e) => {
    if ((T.ouvert >= 0 || listeOuverte()) && !barre.contains(e.target)) fermerMenus();
  });
  boutonListe.addEventListener('mousedown', (e) => {
    e.preventDefault();
    if (listeOuverte()) { fermerMenus(); return; }
    fermerMenus();
    barre.classList.add('liste');
    direMenus();
    boutonListe.focus();
  });
  // The bar is folded when its entries, laid in a row, are wider than the
  // page.
  function ajusterBarre() {
    const ouverte = listeOuverte();
    barre.classList.remove('replie', 'liste');
    const replie = listeBarre.scrollWidth > barre.clientWidth;
    barre.classList.toggle('replie', replie);
    if (replie && ouverte) barre.classList.add('liste');
    else if (ouverte) fermerMenus();
  }
  window.addEventListener('resize', ajusterBarre);
  T.activerNiveau = (i) => {
    const it = niveaux[i - 1];
    if (it && it.bouton) it.bouton.disabled = false;
  };
  T.masquerNiveau = (i) => {
    const it = niveaux[i - 1];
    if (it && it.bouton) it.bouton.hidden = true;
  };
  T.marquerNiveau = (i) => {
    niveaux.forEach((it, n) => {
      it.bouton.classList.toggle('courant', n === i - 1);
      it.bouton.setAttribute('aria-checked', n === i - 1 ? 'true' : 'false');
    });
  };
  // Another set of levels follows (a pack, the game's twenty): every item
  // is shown again until the set hides those it lacks.
  T.réinitialiserNiveaux = () => {
    niveaux.forEach((it, i) => {
      it.bouton.disabled = i > 0;
      it.bouton.hidden = false;
    });
  };
  T.niveauxDuJeu = (actif) => { itemNiveauxDuJeu.bouton.disabled = !actif; };

  // ---- Modal boxes. A question has no way out but its two answers: no
  // Escape, and the arrows do not move between its buttons.
  const voile = $('voile'), boîte = $('boite'), saisie = $('boiteSaisie'), boutons = $('boiteBoutons');
  function ouvrir(texte, titre, liste, avecSaisie, défaut) {
    fermerMenus();
    $('boiteTitre').textContent = titre;
    $('boiteTexte').textContent = texte;
    boutons.replaceChildren();
    for (const [titreBouton, valeur] of liste) {
      const b = document.createElement('button');
      if (titreBouton.includes('&')) libellé(b, titreBouton); else b.textContent = titreBouton;
      b.dataset.touche = titreBouton.includes('&') ? touche(titreBouton) : '';
      b.addEventListener('click', () => répondre(valeur));
      boutons.append(b);
    }
    saisie.hidden = !avecSaisie;
    saisie.value = défaut || '';
    voile.hidden = false;
    boîte.hidden = false;
    if (avecSaisie) { saisie.focus(); saisie.select(); } else boutons.firstChild.focus();
  }
  function répondre(valeur) {
    if (!T.boîte) return;
    if (T.boîte.saisie) marquer('réponse');
    T.texte = saisie.value;
    T.boîte = null;
    boîte.hidden = true;
    voile.hidden = true;
    T.canevas.focus();
    T.pousser(REPONSE + valeur);
  }
  T.ouvrirBoîte = (texte, titre, ouiNon) => {
    T.boîte = { ouiNon, saisie: false };
    ouvrir(texte, titre, ouiNon ? [['&Oui', 1], ['&Non', 2]] : [['OK', 3]], false);
  };
  T.ouvrirSaisie = (invite, titre, défaut) => {
    T.boîte = { ouiNon: false, saisie: true };
    marquer('saisie');
    ouvrir(invite, titre, [['OK', 1], ['Annuler', 2]], true, défaut);
  };
  T.texteSaisi = () => T.texte || '';
  function clavierBoîte(e) {
    const liste = [...boutons.children];
    const ici = liste.indexOf(document.activeElement);
    if (T.boîte.saisie) {
      if (e.key === 'Enter') { e.preventDefault(); répondre(1); }
      else if (e.key === 'Escape') { e.preventDefault(); répondre(2); }
      else if (e.key === 'Tab') {
        e.preventDefault();
        const tous = [saisie, ...liste];
        tous[(tous.indexOf(document.activeElement) + (e.shiftKey ? tous.length - 1 : 1)) % tous.length].focus();
      }
      return; // the text box takes the other keys
    }
    e.preventDefault();
    if (e.key === 'Escape') { if (!T.boîte.ouiNon) répondre(3); return; }
    if (e.key === 'Enter' || e.key === ' ') { (liste[ici] || liste[0]).click(); return; }
    if (e.key === 'Tab') {
      liste[(Math.max(ici, 0) + (e.shiftKey ? liste.length - 1 : 1)) % liste.length].focus();
      return;
    }
    const lettre = e.code.startsWith('Key') ? e.code.slice(3).toLowerCase() : '';
    const b = liste.find((x) => x.dataset.touche && x.dataset.touche === lettre);
    if (b) b.click();
  }
  // The mouse cannot leave the box either.
  voile.addEventListener('mousedown', (e) => e.preventDefault());

  // ---- The instructions and ending windows: modeless, over the page. As
  // on the desktop, a window that takes the keyboard takes the focus from
  // the game's window, which pauses the game; a click on the board gives it
  // back (and resumes). Each is drawn at its design's size where the page
  // has room, smaller as a whole where it has not, centred on the page.
  const instructions = $('Instructions'), finDeJeu = $('Fin');
  const MARGE = 8;
  function ajuster(fenêtre) {
    if (fenêtre.hidden) return;
    fenêtre.style.transform = '';
    const l = fenêtre.offsetWidth, h = fenêtre.offsetHeight;
    const échelle = Math.min(1, (window.innerWidth - 2 * MARGE) / l,
      (window.innerHeight - 2 * MARGE) / h);
    if (échelle < 1) fenêtre.style.transform = `scale(${échelle})`;
    fenêtre.style.left = `${Math.max(0, Math.round((window.innerWidth - l * échelle) / 2))}px`;
    fenêtre.style.top = `${Math.max(0, Math.round((window.innerHeight - h * échelle) / 2))}px`;
  }
  window.addEventListener('resize', () => { ajuster(instructions); ajuster(finDeJeu); });
  for (const fenêtre of [instructions, finDeJeu]) {
    fenêtre.addEventListener('focusin', () => {
      if (!T.terminé && !T.boîte) commandeDePage('perteFocus');
    });
  }
  T.montrerInstructions = () => {
    instructions.hidden = false;
    ajuster(instructions);
    $('CmdBack').focus();
  };
  $('CmdBack').addEventListener('click', () => { instructions.hidden = true; T.canevas.focus(); });
  T.montrerFin = () => {
    finDeJeu.hidden = false;
    ajuster(finDeJeu);
    $('CmdQuit').focus();
  };
  $('CmdQuit').addEventListener('click', () => commandeDePage('quitterFin'));
  T.canevas.addEventListener('mousedown', () => T.canevas.focus());
  T.enPause = false;
  T.pause = (enPause, niveau) => {
    $('pauseNiveau').textContent = `Niveau ${niveau}`;
    $('pause').hidden = !enPause;
    T.enPause = enPause;
    if (!enPause) musiqueReprise();
  };
  $('pause').addEventListener('mousedown', (e) => {
    e.preventDefault();
    T.canevas.focus();
    commandeDePage('reprendre');
  });
  // A level that can no longer be won: the band goes over the board where it
  // hides nothing of the cell at fault, which is framed; sizes follow the
  // board, which the game draws as large as fits in the zone, centred.
  T.impasse = (perdu, raison, ligne, colonne) => {
    T.cellulePerdue = perdu ? { ligne, colonne } : null;
    $('impasseRaison').textContent = raison;
    placerImpasse();
  };
  function placerImpasse() {
    const bande = $('impasse'), cadre = $('impasseCase'), perdue = T.cellulePerdue;
    bande.hidden = !perdue;
    cadre.hidden = !perdue || perdue.ligne === 0;
    if (!perdue) return;
    const r = $('zone').getBoundingClientRect();
    const k = Math.min(r.width / 18, r.height / 12);
    const gauche = (r.width - 18 * k) / 2, haut = (r.height - 12 * k) / 2;
    const enBas = perdue.ligne !== 0 && perdue.ligne <= 6;
    Object.assign(bande.style, {
      left: `${gauche}px`, width: `${18 * k}px`, height: `${2.4 * k}px`,
      top: `${enBas ? haut + 9.6 * k : haut}px`, fontSize: `${k / 10}px`,
    });
    Object.assign(cadre.style, {
      left: `${gauche + (perdue.colonne - 1) * k}px`, top: `${haut + (perdue.ligne - 1) * k}px`,
      width: `${k}px`, height: `${k}px`, borderWidth: `${Math.max(2, k / 12)}px`,
    });
  }
  new ResizeObserver(placerImpasse).observe($('zone'));
  // The page hidden (another tab, the window minimised) pauses the game, as
  // the desktop's window losing the focus does. A mere blur does not: the
  // browser gives it for its own bars and tools too.
  document.addEventListener('visibilitychange', () => {
    if (!splash.hidden || T.terminé) return;
    if (document.hidden) {
      if (!T.boîte) commandeDePage('perteFocus');
      musiqueCachée();
    } else if (!T.enPause && !T.boîte) {
      // A question was open: the game did not pause, nor waits to resume.
      musiqueReprise();
    }
  });

  // ---- The end of the game: nothing runs any more.
  T.terminer = () => {
    T.terminé = true;
    T.musique('arreter');
    fermerMenus();
    for (const id of ['jeu', 'Instructions', 'Fin', 'boite', 'voile', 'splash']) $(id).hidden = true;
    $('jeu').style.display = 'none';
    $('termine').hidden = false;
    $('rejouer').focus();
  };
  $('rejouer').addEventListener('click', () => location.reload());

  // Leaving the page (a reload, the tab or the browser closed) is the
  // desktop's close button: the game saves the roster and ends.
  window.addEventListener('pagehide', () => {
    if (T.terminé || !window.Module || !window.Module._tovik_fermer_page) return;
    try {
      window.Module._tovik_fermer_page();
    } catch (e) {
      if (e !== 'unwind') console.error(`tovik: ${e}`);
    }
  });

  // ---- The music: rendered once at build time (web/musique.py), looped by
  // Web Audio over exactly its length. Browsers let sound start only after
  // the player has done something: the first key press starts it.
  const M = { ctx: null, tampon: null, source: null, voulue: false, début: 0, fin: 0, chargement: null,
    tenueParLaPage: false };
  T.son = M;
  function charger() {
    if (M.chargement) return M.chargement;
    M.chargement = Promise.all([
      fetch('musique.json').then((r) => r.json()),
      fetch('musique.mp3').then((r) => r.arrayBuffer()),
    ]).then(async ([infos, octets]) => {
      const tampon = await M.ctx.decodeAudioData(octets);
      const n = infos.echantillons, fréquence = infos.frequence;
      // A decoder that keeps the MP3 encoder's delay (LAME's 1105 samples)
      // puts the tune that far in; the others start it at once.
      const retard = tampon.length - n >= 1105 ? 1105 : 0;
      M.début = (retard / fréquence);
      M.fin = M.début + n / fréquence;
      M.tampon = tampon;
      démarrer();
    }).catch((e) => {
      // Tried again at the next "Démarrer".
      console.error(`tovik: musique : ${e}`);
      M.chargement = null;
    });
    return M.chargement;
  }
  function démarrer() {
    if (!M.voulue || T.terminé) return;
    if (!M.ctx) {
      // Made once the current handler of the game is over (the board
      // painted), never twice.
      if (activé && !M.àFaire) {
        M.àFaire = true;
        setTimeout(() => { contexte(); démarrer(); }, 0);
      }
      return;
    }
    if (M.source) { if (M.ctx.state === 'suspended') M.ctx.resume(); return; }
    if (!M.tampon) { charger(); return; }
    if (M.ctx.state === 'suspended') M.ctx.resume();
    const s = M.ctx.createBufferSource();
    s.buffer = M.tampon;
    s.loop = true;
    s.loopStart = M.début;
    s.loopEnd = M.fin;
    s.connect(M.ctx.destination);
    s.start(0, M.début);
    M.source = s;
  }
  T.musique = (commande) => {
    if (commande === 'arreter') {
      M.voulue = false;
      if (M.source) { M.source.stop(); M.source.disconnect(); M.source = null; }
      // A silent context still wakes the audio thread: suspended, it costs
      // nothing.
      if (M.ctx && M.ctx.state === 'running') M.ctx.suspend();
      return;
    }
    M.voulue = true;
    M.tenueParLaPage = false;
    démarrer();
  };
  // The page hidden pauses the game, and the music with it; it comes back
  // when the game resumes, if it was on.
  function musiqueCachée() {
    if (!M.ctx || M.ctx.state !== 'running') return;
    M.tenueParLaPage = true;
    M.ctx.suspend();
  }
  function musiqueReprise() {
    if (!M.tenueParLaPage || document.hidden) return;
    M.tenueParLaPage = false;
    if (M.voulue && M.ctx && M.ctx.state === 'suspended') M.ctx.resume();
  }
  // The audio context is made once the player has pressed a key (browsers
  // let a page sound only after that), and only once the game asks for its
  // music: making one can hold the page for a long while where the sound
  // system is slow to answer, and the board is drawn first.
  let activé = false;
  function contexte() {
    if (M.ctx || !activé) return;
    const Contexte = window.AudioContext || window.webkitAudioContext;
    if (!Contexte) return;
    // Music, not a game's sound effects: the browser may fill larger
    // buffers, waking its audio thread far less often.
    M.ctx = new Contexte({ latencyHint: 'playback' });
    charger();
  }
  function premièreTouche() {
    if (!activé) { activé = true; démarrer(); }
    // A browser that wants the sound started by a key itself gets it here.
    if (M.ctx && M.ctx.state === 'suspended' && M.voulue && !M.tenueParLaPage) M.ctx.resume();
  }

  // ---- The keyboard.
  let altSeule = false;
  document.addEventListener('keydown', (e) => {
    if (T.terminé) return;
    premièreTouche();
    altSeule = e.key === 'Alt' && !e.repeat;
    if (!splash.hidden) { clavierSplash(e); return; }
    if (T.boîte) { clavierBoîte(e); e.stopPropagation(); return; }
    if (clavierMenus(e)) { e.preventDefault(); return; }
    const dansUneFenêtre = e.target instanceof Element && e.target.closest('.fenetre');
    if (e.key === 'Escape' && dansUneFenêtre === instructions) {
      e.preventDefault();
      $('CmdBack').click();
      return;
    }
    if (e.key in FLECHES && !dansUneFenêtre) {
      e.preventDefault();
      T.pousser(TOUCHE + (e.repeat ? 10000 : 0) + FLECHES[e.key]);
      return;
    }
    // P and the Pause key pause the game and resume it.
    const sansModificateur = !e.ctrlKey && !e.altKey && !e.metaKey;
    if (!dansUneFenêtre && ((e.code === 'KeyP' && sansModificateur) || e.key === 'Pause')) {
      e.preventDefault();
      T.pousser(TOUCHE + (e.repeat ? 10000 : 0) + (e.key === 'Pause' ? 19 : 80));
    }
  }, true);
  document.addEventListener('keyup', (e) => {
    // Alt pressed and let go alone gives the keyboard to the menu bar.
    if (e.key === 'Alt' && altSeule && !T.boîte && splash.hidden && !T.terminé) {
      e.preventDefault();
      if (T.ouvert >= 0 || T.barre) fermerMenus();
      else { T.barre = true; MENUS[0].bouton.focus(); }
    }
    altSeule = false;
  }, true);

  // ---- Touch screens. A swipe on the board is an arrow key: pressed when
  // the finger has gone a third of a cell one way, held while it stays down
  // (repeating as a held key does), let go when it lifts; going on another
  // third of a cell presses again, the way it then goes. The arrow pad's
  // buttons are the same keys; its middle button is P. All of them take the
  // keyboard's path (the same queue, the same rules in the game).
  const racine = document.documentElement;
  function tactile() {
    if (racine.classList.contains('tactile')) return;
    racine.classList.add('tactile');
    ajusterBarre();
  }
  if (matchMedia('(pointer: coarse)').matches || matchMedia('(any-pointer: coarse)').matches) tactile();
  ajusterBarre();
  // A held key's repeat, as a keyboard's: after its delay, at its rate.
  const DÉLAI_RÉPÉTITION = 400, PAS_RÉPÉTITION = 35;
  const tenue = { code: 0, minuterie: 0 };
  function lâcher() {
    clearTimeout(tenue.minuterie);
    clearInterval(tenue.minuterie);
    tenue.code = 0;
  }
  // What a key pressed over the board would reach: not the splash, a box,
  // an open menu, nor a game over.
  const plateauLibre = () => splash.hidden && !T.boîte && !T.terminé && T.ouvert < 0 && !listeOuverte();
  function presser(code) {
    lâcher();
    if (!plateauLibre()) return;
    T.pousser(TOUCHE + code);
    tenue.code = code;
    tenue.minuterie = setTimeout(() => {
      tenue.minuterie = setInterval(() => {
        if (plateauLibre()) T.pousser(TOUCHE + 10000 + code); else lâcher();
      }, PAS_RÉPÉTITION);
    }, DÉLAI_RÉPÉTITION);
  }
  const doigt = { id: null, x: 0, y: 0 };
  T.canevas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') return;
    tactile();
    if (T.ouvert >= 0 || listeOuverte()) { fermerMenus(); return; }
    if (doigt.id !== null) return;
    Object.assign(doigt, { id: e.pointerId, x: e.clientX, y: e.clientY });
    T.canevas.focus();
    try { T.canevas.setPointerCapture(e.pointerId); } catch (x) { /* already lifted */ }
  });
  T.canevas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== doigt.id) return;
    const r = T.canevas.getBoundingClientRect();
    const seuil = Math.min(r.width / 18, r.height / 12) / 3;
    const dx = e.clientX - doigt.x, dy = e.clientY - doigt.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < seuil) return;
    const code = Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? 39 : 37) : (dy > 0 ? 40 : 38);
    doigt.x = e.clientX;
    doigt.y = e.clientY;
    presser(code);
  });
  for (const fin of ['pointerup', 'pointercancel']) {
    T.canevas.addEventListener(fin, (e) => {
      if (e.pointerId !== doigt.id) return;
      doigt.id = null;
      lâcher();
    });
  }
  for (const b of $('pave').querySelectorAll('button')) {
    b.tabIndex = -1;
    const code = b.dataset.fleche ? Number(b.dataset.fleche) : 80;
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      tactile();
      if (T.ouvert >= 0 || listeOuverte()) fermerMenus();
      b.classList.add('appuye');
      try { b.setPointerCapture(e.pointerId); } catch (x) { /* already lifted */ }
      if (code === 80) {
        // P is not repeated: one press, one pause or resume.
        lâcher();
        if (plateauLibre()) T.pousser(TOUCHE + 80);
      } else presser(code);
    });
    for (const fin of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      b.addEventListener(fin, () => {
        if (!b.classList.contains('appuye')) return;
        b.classList.remove('appuye');
        if (tenue.code === code) lâcher();
      });
    }
    b.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  T.canevas.addEventListener('contextmenu', (e) => { if (doigt.id !== null) e.preventDefault(); });
  // A tap (or a click) on the splash opens the game, as its letter does.
  splash.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'mouse') tactile();
    if (splash.hidden || T.terminé || e.button > 0) return;
    e.preventDefault();
    fermerSplash();
  });
  // Mobile browsers let the sound start only in a tap's own handler: every
  // tap lets it start or resume, as a key does.
  for (const geste of ['pointerup', 'click', 'touchend']) {
    document.addEventListener(geste, () => { if (!T.terminé) premièreTouche(); }, true);
  }

  // ---- Packs of levels (".tovik" files): picked with "Ouvrir un recueil…",
  // dropped on the page, or named in its address (?recueil=FILE, a file of
  // this site). The page only brings the file's bytes, and none of a file
  // larger than the largest pack; the game reads and checks the pack as the
  // desktop does (engine/fichier_recueil.h) and says why it refuses one. The
  // pack received last is the one the game takes (prendreRecueil); the game
  // is told each time one comes. Before it starts, the game waits for the
  // pack named in the address or dropped on the splash (recueilDeDépart),
  // so that it starts on it.
  const ÉTATS_RECUEIL = { lu: 1, introuvable: 2, tropGrand: 3, réponse: 4, sansRéponse: 5,
    adresseRefusée: 6, illisible: 7 };
  let direTailleMax;
  const tailleMaxRecueil = new Promise((r) => { direTailleMax = r; });
  T.accepterRecueils = (tailleMax) => direTailleMax(tailleMax);
  T.recueil = null;
  T.recueilDeDépart = Promise.resolve();
  let recueilsReçus = 0;
  T.prendreRecueil = () => {
    const r = T.recueil;
    T.recueil = null;
    return r;
  };
  // lire(tailleMax) gives what the page could have of it: {état, octets, valeur}.
  function recevoirRecueil(nom, lire) {
    const n = ++recueilsReçus;
    return (async () => {
      const tailleMax = await tailleMaxRecueil;
      let r;
      try {
        r = await lire(tailleMax);
      } catch (e) {
        console.error(`tovik: ${nom} : ${e}`);
        r = { état: ÉTATS_RECUEIL.illisible };
      }
      if (n !== recueilsReçus || T.terminé) return; // another came since: the last one counts
      T.recueil = { nom, ...r };
      commandeDePage('ouvrirRecueil');
    })();
  }
  // A file picked or dropped: its size is known before it is read.
  function recevoirFichier(fichier) {
    const reçu = recevoirRecueil(fichier.name, async (tailleMax) => {
      if (fichier.size > tailleMax) return { état: ÉTATS_RECUEIL.tropGrand, valeur: fichier.size };
      return { état: ÉTATS_RECUEIL.lu, octets: new Uint8Array(await fichier.arrayBuffer()) };
    });
    if (!splash.hidden) T.recueilDeDépart = reçu;
  }
  // Only a file of this site, named by a plain relative path, may be
  // fetched: nothing that reaches another site (a scheme's ":", "//", a
  // backslash, which the browser reads as "/", a tab or line break, which it
  // drops), nor climbs out of the page's folder (".." or "%2e%2e", which the
  // browser reads as ".."), nor asks the site a query.
  function adresseDuRecueil(chemin) {
    if (chemin.length > 1024 || chemin.startsWith('/')) return null;
    if (/[:\\%?#\u0000-\u0020\u007f]/.test(chemin.replace(/ /g, '_'))) return null;
    if (chemin.split('/').some((m) => m === '' || m === '.' || m === '..')) return null;
    const url = new URL(chemin, location.href);
    const dossier = location.pathname.slice(0, location.pathname.lastIndexOf('/') + 1);
    if (url.origin !== location.origin || !url.pathname.startsWith(dossier)) return null;
    return url;
  }
  async function télécharger(url, tailleMax) {
    const fin = new AbortController();
    // A site that never answers does not hold the game's start for ever.
    const minuterie = setTimeout(() => fin.abort(), 20000);
    try {
      let réponse;
      try {
        réponse = await fetch(url, { signal: fin.signal, cache: 'no-cache', credentials: 'same-origin' });
      } catch (e) {
        console.error(`tovik: ${url} : ${e}`);
        return { état: ÉTATS_RECUEIL.sansRéponse };
      }
      if (réponse.status === 404 || réponse.status === 410) return { état: ÉTATS_RECUEIL.introuvable };
      if (!réponse.ok) return { état: ÉTATS_RECUEIL.réponse, valeur: réponse.status };
      const annoncée = Number(réponse.headers.get('Content-Length'));
      if (annoncée > tailleMax) {
        fin.abort();
        return { état: ÉTATS_RECUEIL.tropGrand, valeur: annoncée };
      }
      // Read up to the limit, and no further, whatever the site announced.
      const lecteur = réponse.body.getReader();
      const morceaux = [];
      let taille = 0;
      for (;;) {
        let lu;
        try {
          lu = await lecteur.read();
        } catch (e) {
          console.error(`tovik: ${url} : ${e}`);
          return { état: ÉTATS_RECUEIL.sansRéponse };
        }
        if (lu.done) break;
        taille += lu.value.length;
        if (taille > tailleMax) {
          fin.abort();
          return { état: ÉTATS_RECUEIL.tropGrand, valeur: taille };
        }
        morceaux.push(lu.value);
      }
      const octets = new Uint8Array(taille);
      let i = 0;
      for (const m of morceaux) { octets.set(m, i); i += m.length; }
      return { état: ÉTATS_RECUEIL.lu, octets };
    } finally {
      clearTimeout(minuterie);
    }
  }
  const cheminDeLAdresse = new URLSearchParams(location.search).get('recueil');
  if (cheminDeLAdresse) {
    T.recueilDeDépart = recevoirRecueil(cheminDeLAdresse, (tailleMax) => {
      const url = adresseDuRecueil(cheminDeLAdresse);
      return url ? télécharger(url, tailleMax) : { état: ÉTATS_RECUEIL.adresseRefusée };
    });
  }
  // "Ouvrir un recueil…": the browser's file picker, which takes the
  // keyboard from the game as the desktop's dialog does: the game pauses.
  const choixRecueil = $('choixRecueil');
  function choisirRecueil() {
    if (T.terminé) return;
    T.canevas.focus();
    if (!T.boîte) commandeDePage('perteFocus');
    choixRecueil.value = '';
    choixRecueil.click();
  }
  choixRecueil.addEventListener('change', () => {
    if (choixRecueil.files.length) recevoirFichier(choixRecueil.files[0]);
    choixRecueil.value = '';
  });
  // A file dropped anywhere on the page; not while a box waits for its
  // answer (it takes nothing but its answer), nor once the game is over.
  const fichiersTraînés = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  document.addEventListener('dragover', (e) => {
    if (!fichiersTraînés(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = T.boîte || T.terminé ? 'none' : 'copy';
  });
  document.addEventListener('drop', (e) => {
    if (!fichiersTraînés(e)) return;
    e.preventDefault();
    if (T.boîte || T.terminé || !e.dataTransfer.files.length) return;
    recevoirFichier(e.dataTransfer.files[0]);
  });

  // ---- The roster: "Utilisateur.txt" in the game's own format, kept in the
  // browser's storage. The game reads and writes /registre/Utilisateur.txt
  // with the desktop's reader and writer; the file is filled from the
  // storage each time the game opens it (so a save merges into what another
  // tab saved a moment ago) and stored back as soon as the game's save puts
  // it in place (its final rename). A pack's roster is the file of the same
  // name in the folder the game gives the pack under /registre/recueils/
  // (named from its title and author), stored under the same path: the
  // twenty levels' roster, tovik/Utilisateur.txt, is never a pack's.
  //
  // Storage the browser blocks or that is full never stops the game: every
  // call to it is guarded, the file itself keeps the roster for this visit,
  // and the player is told once. A save that could not be stored is the
  // freshest roster there is: the file keeps it (the storage's older text is
  // not read over it) and the next save tries again.
  const RACINE = '/registre/';
  // The storage key of a roster file, or null for any other file.
  const cléDuRegistre = (chemin) => (typeof chemin === 'string'
    && /^\/registre\/(recueils\/[A-Za-z0-9_-]+\/)?Utilisateur\.txt$/.test(chemin)
    ? `tovik/${chemin.slice(RACINE.length)}` : null);
  T.cléDuRegistre = cléDuRegistre;
  const SONDE = 'tovik/essai';
  // enAttente: the rosters whose last save the storage did not take.
  const R = { enAttente: new Set(), dit: '' };
  T.registre = R;
  const AVIS = {
    bloquée: "Ce navigateur ne laisse pas cette page garder de données (la mémoire du site est "
      + "bloquée) : votre progression ne peut pas être gardée dans la mémoire de ce navigateur. "
      + "La partie continue ; les niveaux atteints restent connus jusqu'à ce que vous quittiez la page.",
    pleine: "La mémoire de ce navigateur est pleine : votre progression ne peut pas y être gardée. "
      + "La partie continue ; les niveaux atteints restent connus jusqu'à ce que vous quittiez la "
      + "page, et le jeu essaiera de nouveau de les garder à chaque enregistrement.",
  };
  function plein(e) {
    return e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED'
      || e.code === 22 || e.code === 1014);
  }
  function échecStockage(e) {
    console.error(`tovik: mémoire du navigateur : ${e}`);
    if (R.dit) return;
    R.dit = plein(e) ? 'pleine' : 'bloquée';
    $('avisTexte').textContent = AVIS[R.dit];
    $('avis').hidden = false;
  }
  $('avisFermer').addEventListener('click', () => { $('avis').hidden = true; T.canevas.focus(); });
  // What a stored text may hold but a file cannot give back as it was: NUL,
  // and halves of a UTF-16 pair without their other half. Each becomes the
  // replacement character: it stays inside its own field and never swallows
  // the quote or the line end after it.
  function nettoyer(texte) {
    let r = '';
    for (let i = 0; i < texte.length; i++) {
      const c = texte.charCodeAt(i);
      if (c === 0) { r += '\uFFFD'; continue; }
      if (c >= 0xD800 && c <= 0xDBFF) {
        const d = i + 1 < texte.length ? texte.charCodeAt(i + 1) : 0;
        if (d >= 0xDC00 && d <= 0xDFFF) { r += texte[i] + texte[i + 1]; i++; continue; }
        r += '\uFFFD';
        continue;
      }
      r += c >= 0xDC00 && c <= 0xDFFF ? '\uFFFD' : texte[i];
    }
    return r;
  }
  T.nettoyer = nettoyer;
  const encodeur = new TextEncoder(), décodeur = new TextDecoder('utf-8');
  function brancherRegistre(FS) {
    FS.mkdir('/registre');
    // Whether the browser lets the page keep anything at all: said at once,
    // before the first save.
    try {
      window.localStorage.setItem(SONDE, '');
      window.localStorage.removeItem(SONDE);
    } catch (e) { échecStockage(e); }
    let dedans = false;
    const versFichier = (chemin, clé) => {
      if (R.enAttente.has(clé)) return;
      let texte;
      try {
        texte = window.localStorage.getItem(clé);
      } catch (e) { échecStockage(e); return; }
      try {
        if (texte === null) { if (FS.analyzePath(chemin).exists) FS.unlink(chemin); return; }
        // A pack's folder, made when its roster is first wanted.
        FS.mkdirTree(chemin.slice(0, chemin.lastIndexOf('/')));
        FS.writeFile(chemin, encodeur.encode(nettoyer(texte)));
      } catch (e) { console.error(`tovik: registre : ${e}`); }
    };
    const versStockage = (chemin, clé) => {
      let texte;
      try {
        texte = décodeur.decode(FS.readFile(chemin));
      } catch (e) { console.error(`tovik: registre : ${e}`); return; }
      try {
        window.localStorage.setItem(clé, texte);
        R.enAttente.delete(clé);
      } catch (e) {
        R.enAttente.add(clé);
        échecStockage(e);
      }
    };
    // Looked at (stat) or opened: first brought up to date.
    for (const nom of ['open', 'stat', 'lstat']) {
      const original = FS[nom];
      FS[nom] = function (chemin, ...reste) {
        const clé = dedans ? null : cléDuRegistre(chemin);
        if (clé) {
          dedans = true;
          try { versFichier(chemin, clé); } finally { dedans = false; }
        }
        return original.call(this, chemin, ...reste);
      };
    }
    const renommerOriginal = FS.rename;
    FS.rename = function (ancien, nouveau) {
      const r = renommerOriginal.call(this, ancien, nouveau);
      const clé = cléDuRegistre(nouveau);
      if (clé) {
        dedans = true;
        try { versStockage(nouveau, clé); } finally { dedans = false; }
      }
      return r;
    };
  }

  // ---- Offline: the service worker (hors_ligne.js) stores every file of
  // the page at the first visit; the game then starts with no network. A
  // page published again is a new worker, which takes over at once: when
  // that happens before the game has begun (the splash still waiting), the
  // page starts again on the new version; otherwise the next start is on it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    let avaitUnTravailleur = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (avaitUnTravailleur && !splash.hidden && !('touche' in T.marques) && !T.terminé) location.reload();
      avaitUnTravailleur = true;
    });
    // Once the game is under way (its first board drawn, then its music
    // loaded), so that filling the cache takes the files from the browser's
    // own and never slows the start.
    plateauDessiné
      .then(() => new Promise((r) => { setTimeout(r, 1000); }))
      .then(() => M.chargement)
      .catch(() => {})
      .then(() => navigator.serviceWorker.register('hors_ligne.js'))
      .then((r) => { T.horsLigne = r; })
      .catch((e) => console.error(`tovik: hors ligne : ${e}`));
  }

  window.Module = {
    canvas: T.canevas,
    preRun: [() => brancherRegistre(window.Module.FS || window.FS)],
    onRuntimeInitialized: () => T.prédécoder(window.Module.FS || window.FS),
    print: (t) => console.log(t),
    printErr: (t) => console.error(t),
  };
  return T;
})();
window.Tovik = Tovik;
