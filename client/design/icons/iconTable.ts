import {
  AppWindow, ArrowDown, ArrowLeft, ArrowLeftRight, ArrowRight, ArrowRightLeft, ArrowUp, Award, Bell, Bookmark,
  BookOpen, Bug, Calendar, ChartColumn, Check, ChevronDown, ChevronLeft, ChevronRight, ChevronUp, Circle,
  CircleAlert, CircleDashed, CircleHelp, CirclePlay, Clock, Contrast, Copy, Crown, Download, Dumbbell, Ellipsis,
  ExternalLink, Eye, EyeOff, Feather, FileOutput, Filter, Flag, Flame, Globe, GraduationCap, Hash, Headphones,
  Heart, History, House, Info, Key, Keyboard, Languages, Laptop, Layers, Lightbulb, Link, ListChecks, Lock, LogIn,
  LogOut, Mail, Maximize2, Medal, MessageSquare, MessagesSquare, Mic, Minimize2, Minus, Monitor, Moon,
  Newspaper, Pause, Pencil, Play, Plus, Printer, Quote, RefreshCw, RotateCw, Search, Send, Settings, Share2,
  ShieldCheck, Shuffle, SlidersHorizontal, Smartphone, Sparkles, Square, SquareCheck, Star, Sun, Tablet, Target,
  Timer, Trash2, TriangleAlert, Trophy, Tv, Upload, User, UserPlus, Users, Volume1, Volume2, Wifi, WifiOff, X, Zap,
  type LucideIcon,
} from 'lucide-react';

/**
 * Glyph names as the screens use them, mapped onto the icon set. Names without an exact
 * counterpart use the closest drawing (see CLOSEST_GLYPHS).
 */
export const ICON_GLYPHS: Readonly<Record<string, LucideIcon>> = {
  'app-window': AppWindow,
  'arrow-down': ArrowDown,
  'arrow-left': ArrowLeft,
  'arrow-right': ArrowRight,
  'arrow-right-from-bracket': LogOut,
  'arrow-right-to-bracket': LogIn,
  'arrow-up': ArrowUp,
  'arrow-up-right-from-square': ExternalLink,
  'arrows-left-right': ArrowLeftRight,
  'arrows-rotate': RefreshCw,
  award: Award,
  bell: Bell,
  bolt: Zap,
  bookmark: Bookmark,
  'book-open': BookOpen,
  bug: Bug,
  bullseye: Target,
  calendar: Calendar,
  'chart-simple': ChartColumn,
  check: Check,
  'chevron-down': ChevronDown,
  'chevron-left': ChevronLeft,
  'chevron-right': ChevronRight,
  'chevron-up': ChevronUp,
  circle: Circle,
  'circle-exclamation': CircleAlert,
  'circle-half-stroke': Contrast,
  'circle-info': Info,
  'circle-play': CirclePlay,
  'circle-question': CircleHelp,
  clock: Clock,
  'clock-rotate-left': History,
  comments: MessagesSquare,
  copy: Copy,
  crown: Crown,
  desktop: Monitor,
  'down-left-and-up-right-to-center': Minimize2,
  download: Download,
  dumbbell: Dumbbell,
  ellipsis: Ellipsis,
  envelope: Mail,
  eye: Eye,
  'eye-slash': EyeOff,
  feather: Feather,
  'file-export': FileOutput,
  filter: Filter,
  fire: Flame,
  flag: Flag,
  gear: Settings,
  globe: Globe,
  'graduation-cap': GraduationCap,
  hashtag: Hash,
  headphones: Headphones,
  heart: Heart,
  house: House,
  key: Key,
  keyboard: Keyboard,
  language: Languages,
  laptop: Laptop,
  'layer-group': Layers,
  lightbulb: Lightbulb,
  link: Link,
  ladder: ListChecks,
  'list-check': ListChecks,
  lock: Lock,
  'magnifying-glass': Search,
  medal: Medal,
  message: MessageSquare,
  microphone: Mic,
  minus: Minus,
  mobile: Smartphone,
  moon: Moon,
  newspaper: Newspaper,
  'paper-plane': Send,
  pause: Pause,
  pen: Pencil,
  play: Play,
  plus: Plus,
  print: Printer,
  'question-circle': CircleHelp,
  'quote-left': Quote,
  'right-left': ArrowRightLeft,
  'right-from-bracket': LogOut,
  'rotate-right': RotateCw,
  'share-nodes': Share2,
  'shield-check': ShieldCheck,
  shuffle: Shuffle,
  'sign-out': LogOut,
  sliders: SlidersHorizontal,
  square: Square,
  'square-check': SquareCheck,
  star: Star,
  stop: Square,
  stopwatch: Timer,
  sun: Sun,
  tablet: Tablet,
  'trash-can': Trash2,
  'triangle-exclamation': TriangleAlert,
  trophy: Trophy,
  tv: Tv,
  'up-right-and-down-left-from-center': Maximize2,
  upload: Upload,
  user: User,
  'user-plus': UserPlus,
  users: Users,
  'volume-high': Volume2,
  'volume-low': Volume1,
  'wand-magic-sparkles': Sparkles,
  wifi: Wifi,
  'wifi-slash': WifiOff,
  'window-maximize': AppWindow,
  xmark: X,
};

/** Glyphs drawn with the nearest available picture rather than an exact match. */
export const CLOSEST_GLYPHS: Readonly<Record<string, string>> = {
  'chart-simple': 'a column chart with axes',
  'file-export': 'a file with an outgoing arrow',
  'circle-half-stroke': 'a half-filled contrast circle',
  'arrows-left-right': 'a double-headed horizontal arrow',
  ladder: 'a list of checks (the set has no ladder)',
};

/** Names that read well filled when a screen asks for the solid style. */
export const FILLABLE_GLYPHS: ReadonlySet<string> = new Set([
  'bolt',
  'bookmark',
  'circle',
  'fire',
  'flag',
  'heart',
  'square',
  'star',
  'stop',
]);

/** Unknown names still draw something, so a missing mapping never breaks a screen. */
export const FALLBACK_GLYPH: LucideIcon = CircleDashed;

/** Glyph sets that only some screens draw; they register when their screen's code loads. */
const registeredGlyphs = new Map<string, LucideIcon>();

export function registerIconGlyphs(glyphs: Readonly<Record<string, LucideIcon>>): void {
  for (const [name, glyph] of Object.entries(glyphs)) registeredGlyphs.set(name, glyph);
}

/** Whether a glyph of that name can be drawn (rather than the fallback). */
export function hasIconGlyph(name: string): boolean {
  return Object.hasOwn(ICON_GLYPHS, name) || registeredGlyphs.has(name);
}

export function resolveIconGlyph(name: string): LucideIcon {
  return ICON_GLYPHS[name] ?? registeredGlyphs.get(name) ?? FALLBACK_GLYPH;
}
