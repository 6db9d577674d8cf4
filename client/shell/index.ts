export { PlaceholderScreen } from './PlaceholderScreen';
export { ProtectedLayout } from './ProtectedLayout';
export { RootLayout } from './RootLayout';
