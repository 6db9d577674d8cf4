import { ProtectedLayout } from '@/shell';

export default ProtectedLayout;
