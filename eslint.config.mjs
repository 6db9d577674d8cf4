// Lint for the web client and the stand-in service: typescript-eslint's type-checked rules, the
// React hooks rules, and the client's layering (see README, "Layout").
import boundaries from 'eslint-plugin-boundaries';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// Folders every screen may use; they never reach into a screen area.
const SHARED_FOLDERS = ['design', 'api', 'i18n', 'stores', 'desktop', 'services', 'hooks', 'components'];

const layering = {
  files: ['client/**/*.{ts,tsx}'],
  ignores: ['client/**/*.test.{ts,tsx}', 'client/dev/**'],
  plugins: { boundaries },
  settings: {
    'boundaries/root-path': import.meta.dirname,
    'boundaries/include': ['client/**/*.{ts,tsx}'],
    'boundaries/elements': [
      { type: 'shared', pattern: `client/(${SHARED_FOLDERS.join('|')})`, capture: ['folder'] },
      { type: 'route', pattern: 'client/app' },
      { type: 'entry', pattern: 'client/*.{ts,tsx}', partialMatch: false },
      { type: 'area', pattern: 'client/*', capture: ['area'] },
    ],
    'import/resolver': { typescript: { project: 'client/tsconfig.json' } },
  },
  rules: {
    'boundaries/dependencies': [
      'error',
      {
        default: 'disallow',
        message: '{{ from.element.types.[0] }} code may not import this {{ to.element.types.[0] }} file',
        policies: [
          { from: { element: { type: 'shared' } }, allow: { to: { element: { types: ['shared', 'entry'] } } } },
          // A screen area uses the shared folders, and another area only through its index.ts.
          { from: { element: { type: 'area' } }, allow: { to: { element: { types: ['shared', 'entry'] } } } },
          { from: { element: { type: 'area' } }, allow: { to: { element: { type: 'area', fileInternalPath: 'index.ts' } } } },
          { from: { element: { type: 'route' } }, allow: { to: { element: { types: ['shared', 'entry', 'route'] } } } },
          { from: { element: { type: 'route' } }, allow: { to: { element: { type: 'area', fileInternalPath: 'index.ts' } } } },
          { from: { element: { type: 'entry' } }, allow: { to: { element: { types: ['shared', 'entry', 'route', 'area'] } } } },
        ],
      },
    ],
  },
};

// Route files pick a screen and read their parameters; anything more belongs in the screen area.
const thinRoutes = {
  files: ['client/app/**/*.tsx'],
  rules: { 'max-lines': ['error', { max: 40, skipBlankLines: true, skipComments: true }] },
};

// What every window's first screen is built from stays free of the animation library and the
// sign-in protocol library: both are fetched when a later screen or a sign-in needs them.
const firstScreenWeight = [
  {
    files: ['client/**/*.{ts,tsx}'],
    ignores: ['client/**/*.test.{ts,tsx}', 'client/api/auth/oauthLibrary.ts'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: [{ name: 'oauth4webapi', allowTypeImports: true, message: 'Load it with loadOAuth() from api/auth/oidc.' }],
          patterns: [{ group: ['motion/react-m'], message: 'Without a LazyMotion provider these components do not animate: use motion from motion/react.' }],
        },
      ],
    },
  },
  {
    files: ['client/shell/**/*.{ts,tsx}', 'client/desktop-window/**/*.{ts,tsx}'],
    ignores: ['client/**/*.test.{ts,tsx}', 'client/shell/TabBar.tsx'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: [{ name: 'oauth4webapi', allowTypeImports: true, message: 'Load it with loadOAuth() from api/auth/oidc.' }],
          patterns: [{ group: ['motion', 'motion/*'], message: 'The frame draws before the animation library loads: animate with useWebAnimation or CSS.' }],
        },
      ],
    },
  },
];

// A module imported only for what it does on load is dropped by the production bundler unless
// client/package.json lists it under "sideEffects"; the listed ones are the style sheets and the fonts.
const noBareImports = {
  files: ['client/**/*.{ts,tsx}'],
  ignores: ['client/**/*.test.{ts,tsx}', 'client/**/*Setup.ts'],
  rules: {
    'no-restricted-syntax': [
      'error',
      {
        selector: "ImportDeclaration[specifiers.length=0]:not([source.value=/\\.css$/]):not([source.value='./fonts'])",
        message: 'The production build drops a module imported only for its effect: import a function and call it.',
      },
    ],
  },
};

export default tseslint.config(
  { ignores: ['**/node_modules/**', 'frontend-dist/**', 'build*/**', 'dev-service/dist/**', 'client/vite.config.ts', 'client/vitest.service.config.ts', 'dev-service/vitest.config.ts'] },
  {
    files: ['client/**/*.{ts,tsx}', 'dev-service/**/*.ts'],
    extends: [...tseslint.configs.recommendedTypeChecked],
    languageOptions: {
      parserOptions: {
        projectService: true,
        tsconfigRootDir: import.meta.dirname,
      },
    },
    rules: {
      // Unused names are the compiler's job (noUnusedLocals / noUnusedParameters), with the same exceptions.
      '@typescript-eslint/no-unused-vars': 'off',
    },
  },
  {
    files: ['client/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
    },
  },
  {
    // Tests read loosely typed JSON answers and hand async stubs to fakes; these checks only add noise there.
    files: ['client/**/*.test.{ts,tsx}', 'client/**/stub*.ts', 'client/**/fake*.ts', 'dev-service/test/**/*.ts'],
    rules: {
      '@typescript-eslint/require-await': 'off',
      '@typescript-eslint/unbound-method': 'off',
      '@typescript-eslint/no-unsafe-member-access': 'off',
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/no-unsafe-argument': 'off',
      '@typescript-eslint/no-unsafe-return': 'off',
      // act() answers a thenable even for synchronous work; element queries are narrowed by assertion.
      '@typescript-eslint/no-floating-promises': 'off',
      '@typescript-eslint/no-unnecessary-type-assertion': 'off',
      '@typescript-eslint/no-base-to-string': 'off',
    },
  },
  {
    // The stand-in's tests read answers of every endpoint as loose JSON.
    files: ['dev-service/test/**/*.ts'],
    rules: { '@typescript-eslint/no-explicit-any': 'off' },
  },
  {
    // Fastify handlers are async so that they can answer with a value; most need no await.
    files: ['dev-service/src/**/*.ts'],
    rules: { '@typescript-eslint/require-await': 'off' },
  },
  layering,
  ...firstScreenWeight,
  thinRoutes,
  noBareImports,
);
